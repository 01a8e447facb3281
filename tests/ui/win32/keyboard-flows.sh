#!/usr/bin/env bash
# The Windows executable's dialog driven from the keyboard under wine, in a fresh prefix with
# Japanese faces: Esc, Cancel's access key and Alt+F4 (the close box's command) leave both
# files byte for byte; a failing OK check shows its message box and leaves the focus on its
# list; full OK runs leave the exchange file the Linux build writes without a window for the
# same input and the settings the dialog stored. Optionally saves a picture of the dialog.
# usage: keyboard-flows.sh LINUX_CUMDIM WINDOWS_CUMDIM_EXE CASE_FOLDER [PICTURE.png]
# CASE_FOLDER holds JWC_TEMP.TXT and cumdim.dat (one selecting a text style); without an X
# display the script runs itself on a virtual one.
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: $0 LINUX_CUMDIM WINDOWS_CUMDIM_EXE CASE_FOLDER [PICTURE]" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$@"
fi
linux=$(realpath "$1"); exe=$(realpath "$2"); example=$(realpath "$3"); picture=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
cleanup() { wineserver -k >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT

# A prefix remembers the faces it has seen, so each run starts a new one.
wineboot -i >/dev/null 2>&1 || true
wineserver -w
wine regedit /S "$here/japanese-fonts.reg"
wineserver -w
setsid wineserver -p >/dev/null 2>&1 < /dev/null &

fail() { echo "FAIL: $*" >&2; exit 1; }

# The dialog and its message boxes share the caption; only the visible windows count.
windows() { xdotool search --onlyvisible --name 't935' 2>/dev/null || true; }
wait_windows() {  # COUNT: waits until that many are shown
  for _ in $(seq 150); do
    [ "$(windows | wc -l)" -eq "$1" ] && return 0
    sleep 0.1
  done
  fail "expected $1 dialog windows, saw $(windows | wc -l)"
}

# start NAME [nodat]: a fresh copy of the case, the dialog started on it, its window found.
start() {
  dir=$work/$1
  mkdir -p "$dir"
  cp "$example/JWC_TEMP.TXT" "$dir/"
  [ "${2:-}" = nodat ] || cp "$example/cumdim.dat" "$dir/"
  cp -p "$dir/JWC_TEMP.TXT" "$work/$1.exchange-before"
  wine "$exe" --dir "$dir" & pid=$!
  wait_windows 1
  wid=$(windows | head -1)
  # The window is mapped before wine has set it up for input; a click that soon is lost
  # (seen on a loaded machine).
  sleep 1
  # A click on the first label makes the window X's focus without moving the dialog's.
  xdotool mousemove --window "$wid" 12 12 click 1
  sleep 0.3
}
# Presses the OK of the message box over the dialog (without a window manager the box does
# not get the keyboard), waits for the box to go and gives the dialog X's focus again (a
# click on its first label, which takes no focus of the dialog's own): without a window
# manager the keys would otherwise go nowhere.
answer_box() {
  local box WIDTH HEIGHT
  box=$(windows | grep -vx "$wid" | head -1)
  eval "$(xdotool getwindowgeometry --shell "$box" | grep -E '^(WIDTH|HEIGHT)=')"
  xdotool mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 21)) click 1
  wait_windows 1
  xdotool mousemove --window "$wid" 12 12 click 1
  sleep 0.5
}
click() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep 0.2; }
key() { xdotool key "$@"; sleep 0.2; }
finish() {  # waits for the program's end; its exit code in rc
  for _ in $(seq 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$1: the program is still running"
  rc=0; wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "$1: exit code $rc"
}
# Compares the exchange file with what the Linux build writes without a window from the
# same input and the settings the dialog stored.
same_as_linux() {
  local ref=$work/$1.linux
  mkdir -p "$ref"
  cp "$example/JWC_TEMP.TXT" "$ref/"
  cp "$dir/cumdim.dat" "$ref/"
  "$linux" --no-dialog --dir "$ref" >/dev/null
  cmp -s "$dir/JWC_TEMP.TXT" "$work/$1.exchange-before" && fail "$1: nothing was written"
  cmp "$dir/JWC_TEMP.TXT" "$ref/JWC_TEMP.TXT" || fail "$1: differs from the Linux build"
  echo "ok: $1"
}

# Edit4 (its panel starts at the client's corner): a change that must be lost.
for way in Escape alt+n alt+F4; do
  start "close-$way"
  click 220 262
  key End 9
  key "$way"
  finish "$way"
  cmp "$dir/JWC_TEMP.TXT" "$example/JWC_TEMP.TXT" || fail "$way changed the exchange file"
  cmp "$dir/cumdim.dat" "$example/cumdim.dat" || fail "$way changed the settings file"
  echo "ok: $way leaves both files"
done

# No settings file: no text style is chosen, so OK stops with its message. After the box
# the focus is on the text-style list: Down chooses an item and OK (Alt+Y) runs. Were the
# focus elsewhere (on the check box clicked before), OK would stop again and the program
# would not end.
start failing-check nodat
click 170 376  # CheckBox5, the line ends on the height point's side: points to measure
key Return
wait_windows 2
answer_box
wait_windows 1
key Down
key alt+y
finish failing-check
same_as_linux failing-check

# A Japanese prefix typed into Edit2 (input method allowed there), then Enter. xdotool maps
# a kanji to a spare key just before pressing it, and wine may read the key before the new
# mapping: a run whose settings lack the text is that race, and is tried again.
for try in 1 2 3; do
  start "prefix-$try"
  if [ -n "$picture" ] && [ "$try" = 1 ]; then import -window "$wid" "$picture"; fi
  click 250 66
  xdotool type 'a約'
  sleep 0.2
  key Return
  finish "prefix-$try"
  if grep -q 'a約' "$dir/cumdim.dat"; then break; fi
  echo "the typed kanji did not arrive (try $try)"
  [ "$try" = 3 ] && fail "prefix: the settings file lacks the typed prefix"
done
same_as_linux "prefix-$try"
