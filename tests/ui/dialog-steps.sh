# Steps that the drivers of both builds' dialogs share, sourced once the driver has given:
# fail MESSAGE; may_resend (whether a dropped key or click may be sent again now); pid, the
# dialog's process; work, dir and example (the work folder, the case's copy, the case); and
# linux, the Linux executable.

# finish NAME [ACTION...]: waits for the program's end, sending ACTION (key KEY or click X Y)
# again (up to three times in all) while it runs and may_resend allows, for a key or click
# that was dropped; the exit code must be 0.
finish() {
  local name=$1 try
  shift
  for try in 1 2 3; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || break
    if [ $# -gt 0 ] && [ "$try" -lt 3 ] && may_resend; then "$@"; fi
  done
  kill -0 "$pid" 2>/dev/null && fail "$name: the program is still running after 30 s${1:+ and three tries of $*}"
  rc=0; wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc"
}

# same_as_linux NAME: OK wrote what the Linux build writes without a window from the same
# input and the settings the dialog stored.
same_as_linux() {
  local ref=$work/$1.linux
  mkdir -p "$ref"
  cp "$example/JWC_TEMP.TXT" "$dir/cumdim.dat" "$ref/"
  timeout -k 5 60 "$linux" --no-dialog --dir "$ref" >/dev/null || fail "$1: the Linux build did not draw the case"
  cmp -s "$dir/JWC_TEMP.TXT" "$example/JWC_TEMP.TXT" && fail "$1: nothing was written"
  cmp "$dir/JWC_TEMP.TXT" "$ref/JWC_TEMP.TXT" || fail "$1: differs from the Linux build"
  echo "ok: $1"
}
