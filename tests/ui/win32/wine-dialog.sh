# Sourced by the scripts that drive the Windows dialog under wine: a fresh prefix with
# Japanese faces in a new work folder, and the steps of a flow. Needs linux, exe and example
# (the Linux executable, the Windows one and the case folder) and here (this folder).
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
# A key or click is sent again only with no message box shown.
may_resend() { [ "$(windows | wc -l)" -eq 1 ]; }
source "$here/../dialog-steps.sh"
