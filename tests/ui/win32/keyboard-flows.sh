#!/usr/bin/env bash
# The Windows executable's dialog driven from the keyboard under wine, in a fresh prefix with
# Japanese faces: Esc, Cancel's access key and Alt+F4 (the close box's command) leave both
# files byte for byte; a failing OK check shows its message box and leaves the focus on its
# list; full OK runs leave the exchange file the Linux build writes without a window for the
# same input and the settings the dialog stored. Optionally saves a picture of the dialog.
# Every wait is bounded; a key or click that wine drops on a loaded machine is sent again a
# few times, and a step that still has no effect fails with what was expected.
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

fail() { echo "FAIL: $*" >&2; exit 1; }

# A prefix remembers the faces it has seen, so each run starts a new one.
timeout -k 5 300 wineboot -i >/dev/null 2>&1 || true
timeout -k 5 120 wineserver -w || fail "the new wine prefix was not ready within 120 s"
timeout -k 5 120 wine regedit /S "$here/japanese-fonts.reg" || fail "the Japanese faces were not registered"
timeout -k 5 120 wineserver -w || fail "wine did not settle after registering the faces"
setsid wineserver -p >/dev/null 2>&1 < /dev/null &

# xdotool waits for the X server, which may hang with it: each call is bounded.
xdo() { timeout -k 2 10 xdotool "$@" || fail "xdotool $* failed or did not return within 10 s"; }

# The dialog and its message boxes share the caption; only the visible windows count.
windows() { timeout -k 2 10 xdotool search --onlyvisible --name 't935' 2>/dev/null || true; }
seen_windows() {  # COUNT TENTHS: whether that many are shown within TENTHS/10 s
  for _ in $(seq "$2"); do
    [ "$(windows | wc -l)" -eq "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

# start NAME [nodat]: a fresh copy of the case, the dialog started on it, its window found.
start() {
  dir=$work/$1
  mkdir -p "$dir"
  cp "$example/JWC_TEMP.TXT" "$dir/"
  [ "${2:-}" = nodat ] || cp "$example/cumdim.dat" "$dir/"
  cp -p "$dir/JWC_TEMP.TXT" "$work/$1.exchange-before"
  wine "$exe" --dir "$dir" & pid=$!
  seen_windows 1 300 || fail "$1: no dialog window within 30 s"
  wid=$(windows | head -1)
  # The window is mapped before wine has set it up for input; a click that soon is lost
  # (seen on a loaded machine).
  sleep 1
  # A click on the first label makes the window X's focus without moving the dialog's.
  xdo mousemove --window "$wid" 12 12 click 1
  sleep 0.3
}
# Presses the OK of the message box over the dialog (without a window manager the box does
# not get the keyboard), waits for the box to go and gives the dialog X's focus again (a
# click on its first label, which takes no focus of the dialog's own): without a window
# manager the keys would otherwise go nowhere.
answer_box() {
  local box WIDTH HEIGHT try
  box=$(windows | grep -vx "$wid" | head -1)
  [ -n "$box" ] || fail "no message box to answer"
  eval "$(xdo getwindowgeometry --shell "$box" | grep -E '^(WIDTH|HEIGHT)=')"
  for try in 1 2 3; do
    xdo mousemove --window "$box" $((WIDTH / 2)) $((HEIGHT - 21)) click 1
    seen_windows 1 50 && break
    [ "$try" = 3 ] && fail "the message box's OK, clicked three times, did not close it"
  done
  xdo mousemove --window "$wid" 12 12 click 1
  sleep 0.5
}
click() { xdo mousemove --window "$wid" "$1" "$2" click 1; sleep 0.2; }
key() { xdo key "$@"; sleep 0.2; }
# finish NAME [KEY...]: waits for the program's end, sending KEY again (up to three times in
# all) while it runs, for a key that wine dropped; the exit code must be 0.
finish() {
  local name=$1 try
  shift
  for try in 1 2 3; do
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null || break
    if [ $# -gt 0 ] && [ "$try" -lt 3 ] && [ "$(windows | wc -l)" -eq 1 ]; then key "$@"; fi
  done
  kill -0 "$pid" 2>/dev/null && fail "$name: the program is still running after 30 s${1:+ and three presses of $*}"
  rc=0; wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || fail "$name: exit code $rc"
}
# Compares the exchange file with what the Linux build writes without a window from the
# same input and the settings the dialog stored.
same_as_linux() {
  local ref=$work/$1.linux
  mkdir -p "$ref"
  cp "$example/JWC_TEMP.TXT" "$ref/"
  cp "$dir/cumdim.dat" "$ref/"
  timeout -k 5 60 "$linux" --no-dialog --dir "$ref" >/dev/null || fail "$1: the Linux build did not draw the case"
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
  finish "$way" "$way"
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
for try in 1 2 3; do
  key Return
  seen_windows 2 50 && break
  [ "$try" = 3 ] && fail "failing-check: Enter, pressed three times, showed no message box"
done
# A lost Down makes OK stop again with its box: answered, the focus is back on the list and
# the keys go again. A focus left elsewhere fails every try.
for try in 1 2 3; do
  answer_box
  key Down
  key alt+y
  seen_windows 2 30 || break
  [ "$try" = 3 ] && fail "failing-check: after the box, Down and OK stopped at the check three times"
done
finish failing-check alt+y
same_as_linux failing-check

# A Japanese prefix typed into Edit2 (input method allowed there), then Enter. xdotool maps
# a kanji to a spare key just before pressing it, and wine may read the key before the new
# mapping: a run whose settings lack the text is that race, and is tried again.
for try in 1 2 3; do
  start "prefix-$try"
  if [ -n "$picture" ] && [ "$try" = 1 ]; then
    timeout -k 2 30 import -window "$wid" "$picture" || fail "no picture of the dialog"
  fi
  click 250 66
  xdo type 'a約'
  sleep 0.2
  key Return
  finish "prefix-$try" Return
  if grep -q 'a約' "$dir/cumdim.dat"; then break; fi
  echo "the typed kanji did not arrive (try $try)"
  [ "$try" = 3 ] && fail "prefix: the settings file lacks the typed prefix"
done
same_as_linux "prefix-$try"
