#!/usr/bin/env bash
# The Windows executable's preview driven as a user would under wine, in a fresh prefix with
# Japanese faces: Alt+P and a click on 「プレビュー (&P)」 show the window titled プレビュー; a
# value typed into an edit box and a ticked check box change its picture; while it is open
# neither file changes; Alt+P hides it and OK then writes what the Linux build writes without
# a window from the settings stored; Cancel's button and Esc with the preview open end the
# program, close the preview and leave both files. Every wait is bounded; a key or click
# that wine drops is sent again a few times.
# usage: preview-flows.sh LINUX_CUMDIM WINDOWS_CUMDIM_EXE CASE_FOLDER
# Without an X display the script runs itself on a virtual one.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 LINUX_CUMDIM WINDOWS_CUMDIM_EXE CASE_FOLDER" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
linux=$(realpath "$1"); exe=$(realpath "$2"); example=$(realpath "$3")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-dialog.sh"
source "$here/../preview-flows.sh"
run_preview_flows
