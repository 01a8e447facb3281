# The preview's flows, driven as a user would, sourced by the scripts that drive either
# build's dialog. The preview window is found by its title, as any outside tool would find
# it, and screenshots of it tell whether its picture changed. Every wait polls with a
# deadline given in tenths of a second. The driver gives: fail MESSAGE; start NAME (a fresh
# copy of the case in $dir, the dialog shown on it, its process in $pid); click X Y and
# key KEY... on the dialog; finish NAME [ACTION...] (the program ends with 0, ACTION sent
# again while it runs); same_as_linux NAME (OK wrote what the Linux build writes without a
# window from the settings stored); and $example, the case folder.

# The ids of the shown windows titled プレビュー.
preview_windows() {
  timeout -k 2 10 xdotool search --onlyvisible --name '^プレビュー$' 2>/dev/null || true
}

# preview_shown TENTHS: prints the preview window's id once one is shown.
preview_shown() {
  local w
  for _ in $(seq "$1"); do
    w=$(preview_windows | head -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# preview_gone TENTHS: whether no preview window is shown within the time.
preview_gone() {
  for _ in $(seq "$1"); do
    [ -z "$(preview_windows)" ] && return 0
    sleep 0.1
  done
  return 1
}

# The window's pixels as a checksum; empty when there is no screenshot (the window went) or
# the window is still plain white.
picture_of() {
  local colours signature
  read -r colours signature < <(timeout -k 2 20 import -window "$1" -format '%k %#' info: 2>/dev/null) || true
  [ "${colours:-0}" -gt 1 ] && echo "$signature"
  return 0
}

# settled_picture WINDOW TENTHS [OTHER_THAN]: prints the picture's checksum once two
# screenshots a few tenths apart agree (the window paints a large picture in slices) and,
# given OTHER_THAN, differ from it.
settled_picture() {
  local window=$1 tenths=$2 other=${3:-} last="" now
  for _ in $(seq $((tenths / 3 + 1))); do
    now=$(picture_of "$window")
    if [ -n "$now" ] && [ "$now" = "$last" ] && [ "$now" != "$other" ]; then
      echo "$now"
      return 0
    fi
    last=$now
    sleep 0.3
  done
  return 1
}

# Points within the dialog's client area (its control table's places).
first_label=(12 12)       # clicked to give the dialog the keyboard; takes no focus of its own
edit4=(220 262)           # 寸法値と水平線との距離
checkbox2=(160 240)       # 単位の付加
cancel_button=(165 455)   # キャンセル (&N)
preview_button=(305 455)  # プレビュー (&P)

# open_preview NAME ACTION...: the action, sent again up to three times while no preview
# shows; then $preview is the window and $before its first whole picture.
open_preview() {
  local name=$1 try
  shift
  for try in 1 2 3; do
    "$@"
    preview=$(preview_shown 100) && break
    [ "$try" = 3 ] && fail "$name: no preview window after $* three times"
  done
  before=$(settled_picture "$preview" 100) || fail "$name: the preview shows no steady picture"
}
# changes_picture NAME ACTION...: the action, sent again up to three times while the picture
# stays as it was.
changes_picture() {
  local name=$1 try
  shift
  for try in 1 2 3; do
    "$@"
    settled_picture "$preview" 50 "$before" >/dev/null && return 0
  done
  fail "$name: the preview's picture did not change after $*"
}
unchanged() {
  cmp -s "$dir/JWC_TEMP.TXT" "$example/JWC_TEMP.TXT" || fail "$1 changed the exchange file"
  cmp -s "$dir/cumdim.dat" "$example/cumdim.dat" || fail "$1 changed the settings file"
}
type_distance() { click "${edit4[@]}"; key Home shift+End 3; }
alt_p() { click "${first_label[@]}"; key alt+p; }

run_preview_flows() {
  # The keyboard: Alt+P, a new value typed, Alt+P again, then OK.
  start preview-keys
  open_preview preview-keys alt_p
  changes_picture preview-keys type_distance
  unchanged "the open preview"
  for try in 1 2 3; do
    alt_p
    preview_gone 50 && break
    [ "$try" = 3 ] && fail "preview-keys: Alt+P, pressed three times, left the preview open"
  done
  key alt+y
  finish preview-keys key alt+y
  [ "$(sed -n 11p "$dir/cumdim.dat" | tr -d '\r')" = 3 ] ||
    fail "preview-keys: the typed distance was not stored"
  same_as_linux preview-keys

  # The mouse: the button opens the preview, a ticked check box changes it; Cancel's button
  # or Esc with the preview open ends the program, the preview with it, and leaves both
  # files.
  local way close
  for way in cancel Escape; do
    start "preview-mouse-$way"
    open_preview "preview-mouse-$way" click "${preview_button[@]}"
    changes_picture "preview-mouse-$way" click "${checkbox2[@]}"
    unchanged "the open preview"
    if [ "$way" = cancel ]; then close=(click "${cancel_button[@]}"); else close=(key Escape); fi
    "${close[@]}"
    finish "preview-mouse-$way" "${close[@]}"
    preview_gone 50 || fail "preview-mouse-$way: the preview window outlived the program"
    unchanged "$way with the preview open"
    echo "ok: the preview's button, a check box and $way"
  done
}
