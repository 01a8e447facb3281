#!/bin/sh
# The executable with its module in a real X server: the window opens, Esc closes it, the
# program ends with 0 and neither file changes. Usage: EscapeClosesTheWindow.sh CUMDIM EXAMPLE
# A window that never shows or never ends (the X server or the machine too slow, not the
# program) is given three tries, each bounded; a wrong exit code or a changed file fails at once.
set -u
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$2"/JWC_TEMP.TXT "$2"/cumdim.dat "$dir"/
before=$(cat "$dir"/JWC_TEMP.TXT "$dir"/cumdim.dat | md5sum)
for try in 1 2 3; do
  env -u QT_QPA_PLATFORM timeout -k 5 90 xvfb-run -a sh -c '
    "$1" --dir "$2" & pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name "累進寸法線" | head -1)
    [ -n "$wid" ] || { kill $pid; exit 125; }
    # A click and a key sent before the window takes input are lost: send them again until
    # the program has ended.
    for _ in $(seq 150); do
      kill -0 $pid 2>/dev/null || break
      xdotool mousemove --window "$wid" 200 100 click 1 key Escape
      sleep 0.2
    done
    kill -0 $pid 2>/dev/null && { kill $pid; exit 125; }
    wait $pid' sh "$exe" "$dir" >/dev/null 2>&1
  status=$?
  # 124: the time bound, 125: no window or no end; anything else is the program's answer.
  [ "$status" -eq 124 ] || [ "$status" -eq 125 ] || break
  echo "try $try: the window did not open or close in time" >&2
done
after=$(cat "$dir"/JWC_TEMP.TXT "$dir"/cumdim.dat | md5sum)
[ "$status" -eq 0 ] && [ "$before" = "$after" ]
