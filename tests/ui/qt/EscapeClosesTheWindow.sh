#!/bin/sh
# The executable with its module in a real X server: the window opens, Esc closes it, the
# program ends with 0 and neither file changes. Usage: EscapeClosesTheWindow.sh CUMDIM EXAMPLE
set -u
exe=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$2"/JWC_TEMP.TXT "$2"/cumdim.dat "$dir"/
before=$(cat "$dir"/JWC_TEMP.TXT "$dir"/cumdim.dat | md5sum)
env -u QT_QPA_PLATFORM xvfb-run -a sh -c '
  "$1" --dir "$2" & pid=$!
  wid=$(timeout 20 xdotool search --sync --onlyvisible --name "累進寸法線" | head -1)
  [ -n "$wid" ] || { kill $pid; exit 5; }
  sleep 0.5
  xdotool mousemove --window "$wid" 200 100 click 1 key Escape
  wait $pid' sh "$exe" "$dir" >/dev/null 2>&1
status=$?
after=$(cat "$dir"/JWC_TEMP.TXT "$dir"/cumdim.dat | md5sum)
[ "$status" -eq 0 ] && [ "$before" = "$after" ]
