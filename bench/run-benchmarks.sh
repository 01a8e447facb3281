#!/bin/sh
# Runs S1, S2, S3, S4 (a chain of x values within 1e-10, 10^5 and 10^6 points), the chain
# shapes (10^6 points each), the distinct-points selections (near ends; near and far ends)
# and the all-points selection with public tools only: each command RUNS times (default 5),
# alternated with its yardstick, then the median wall time and the largest peak resident
# memory.
# Usage: bench/run-benchmarks.sh BUILD_DIR [RUNS]
set -eu
build=$(cd "${1:?usage: run-benchmarks.sh BUILD_DIR [RUNS]}" && pwd)
runs=${2:-5}
bench="$build/bench/cumdim_bench"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/s1" "$work/s2" "$work/s2plain" "$work/s4" "$work/s4m" "$work/distinct" \
    "$work/distinct-both" "$work/pt"
"$bench" gen s1 "$work/s1"
"$bench" gen s2 "$work/s2"
"$bench" gen s4 "$work/s4"
"$bench" gen s4 "$work/s4m" 1000000
for shape in distinct distinct-both pt; do "$bench" gen "$shape" "$work/$shape"; done
chains="chain-falling chain-rising chain-zigzag chain-xdesc chain-diagonal chain-falling-1e5 chain-q"
for shape in $chains; do mkdir "$work/$shape" && "$bench" gen "$shape" "$work/$shape" 1000000; done
cp "$work/s2/input.txt" "$work/s2/cumdim_bench.dat" "$work/s2plain/"

# time_of LABEL COMMAND...: one run; appends "wall peak-KiB" to $work/LABEL.
time_of() {
    label=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/one" "$@" >/dev/null 2>&1 || true
    cat "$work/one" >>"$work/$label"
}

# report LABEL: median wall time and largest peak of the runs.
report() {
    median=$(cut -d' ' -f1 "$work/$1" | sort -n | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}')
    peak=$(cut -d' ' -f2 "$work/$1" | sort -n | tail -1)
    printf '%-34s median %6s s   peak %6.1f MiB\n' "$1" "$median" "$(echo "$peak" | awk '{print $1/1024}')"
}

i=0
while [ "$i" -lt "$runs" ]; do
    "$bench" restore "$work/s1"
    time_of "S1-cumdim" "$build/cumdim" --no-dialog --dir "$work/s1"
    time_of "S1-wc-w" env LC_ALL=C wc -w "$work/s1/input.txt"
    time_of "S3-read" "$bench" read "$work/s1/input.txt" 1
    "$bench" restore "$work/s2"
    time_of "S2-cumdim" "$build/cumdim" --no-dialog --dir "$work/s2"
    "$bench" restore "$work/s2"
    time_of "S2-driver" "$bench" run "$work/s2"
    for s4 in s4 s4m; do
        "$bench" restore "$work/$s4"
        time_of "S4-$s4-cumdim" "$build/cumdim" --no-dialog --dir "$work/$s4"
        time_of "S4-$s4-wc-w" env LC_ALL=C wc -w "$work/$s4/input.txt"
    done
    for shape in distinct distinct-both pt $chains; do
        "$bench" restore "$work/$shape"
        time_of "$shape-cumdim" "$build/cumdim" --no-dialog --dir "$work/$shape"
        time_of "$shape-wc-w" env LC_ALL=C wc -w "$work/$shape/input.txt"
    done
    i=$((i + 1))
done
"$bench" restore "$work/s2plain"
time_of "S2-driver-plain-steps" "$bench" run-plain "$work/s2plain"
cmp -s "$work/s2/JWC_TEMP.TXT" "$work/s2plain/JWC_TEMP.TXT" && echo "S2: same output with the plain steps"
for label in S1-cumdim S1-wc-w S3-read S2-cumdim S2-driver S2-driver-plain-steps \
    S4-s4-cumdim S4-s4-wc-w S4-s4m-cumdim S4-s4m-wc-w distinct-cumdim distinct-wc-w \
    distinct-both-cumdim distinct-both-wc-w pt-cumdim pt-wc-w \
    $(for shape in $chains; do echo "$shape-cumdim $shape-wc-w"; done); do
    [ -f "$work/$label" ] && report "$label"
done
for shape in s1 distinct pt; do echo "$shape input: $(wc -c <"$work/$shape/input.txt") bytes"; done
