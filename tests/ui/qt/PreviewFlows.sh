#!/usr/bin/env bash
# The Qt dialog's preview driven as a user would, in a real X server: Alt+P and a click on
# 「プレビュー (&P)」 show the window titled プレビュー; a value typed into an edit box and a
# ticked check box change its picture; while it is open neither file changes; Alt+P hides
# it and OK then writes what the run writes without any window from the settings stored;
# Cancel's button and Esc with the preview open end the program, close the preview and
# leave both files.
# usage: PreviewFlows.sh CUMDIM CASE_FOLDER   (the folder holds JWC_TEMP.TXT and cumdim.dat)
# Each try runs on a new virtual display and is bounded; a second try follows a failure,
# since a key or click dropped on a loaded machine fails a try without any fault of the
# program's.
set -euo pipefail
self=$(realpath "$0")
if [ "${1:-}" != --try ]; then
  [ $# -eq 2 ] || { echo "usage: $0 CUMDIM CASE_FOLDER" >&2; exit 2; }
  for try in 1 2; do
    rc=0
    env -u QT_QPA_PLATFORM timeout -k 10 300 xvfb-run -a -s '-screen 0 1280x1024x24' \
      "$self" --try "$(realpath "$1")" "$(realpath "$2")" || rc=$?
    [ "$rc" -eq 0 ] && exit 0
    echo "PreviewFlows: try $try failed (exit $rc)" >&2
  done
  exit "$rc"
fi
exe=$2 example=$3 linux=$2
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
source "$(dirname "$self")/../preview-flows.sh"

# xdotool waits for the X server, which may hang with it: each call is bounded.
xdo() { timeout -k 2 10 xdotool "$@" || fail "xdotool $* failed or did not return within 10 s"; }
dialogs() { timeout -k 2 10 xdotool search --onlyvisible --name '累進寸法線' 2>/dev/null || true; }

# start NAME: a fresh copy of the case, the dialog started on it and its window found.
start() {
  dir=$work/$1
  mkdir -p "$dir"
  cp "$example/JWC_TEMP.TXT" "$example/cumdim.dat" "$dir/"
  "$exe" --dir "$dir" & pid=$!
  wid=""
  for _ in $(seq 300); do
    wid=$(dialogs | head -1)
    [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "$1: no dialog window within 30 s"
  # Without a window manager a click gives the window the keyboard.
  click "${first_label[@]}"
  sleep 0.3
}
click() { xdo mousemove --window "$wid" "$1" "$2" click 1; }
key() { xdo key "$@"; }
# These flows show no message box, so a dropped key or click may always go again.
may_resend() { true; }
source "$(dirname "$self")/../dialog-steps.sh"

run_preview_flows
