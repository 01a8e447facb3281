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
source "$here/wine-dialog.sh"

# Edit4 (its panel starts at the client's corner): a change that must be lost.
for way in Escape alt+n alt+F4; do
  start "close-$way"
  click 220 262
  key End 9
  key "$way"
  finish "$way" key "$way"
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
finish failing-check key alt+y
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
  finish "prefix-$try" key Return
  if grep -q 'a約' "$dir/cumdim.dat"; then break; fi
  echo "the typed kanji did not arrive (try $try)"
  [ "$try" = 3 ] && fail "prefix: the settings file lacks the typed prefix"
done
same_as_linux "prefix-$try"
