# Helpers for end-to-end tests: start the real zelto, use it with xdotool as a
# person would, read its text back through the clipboard. Sourced by each test.
set -euo pipefail

ZELTO=${ZELTO:?path of the zelto binary}
WORK=$(mktemp -d)
ZELTO_PID=
trap 'stop_zelto; rm -rf "$WORK"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Polls for a condition instead of sleeping a fixed time.
wait_until() {
  local tries=$(( ${2:-10} * 20 ))
  for _ in $(seq "$tries"); do
    eval "$1" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# Starts zelto with the given arguments and waits for its main window.
start_zelto() {
  (cd "$WORK" && exec "$ZELTO" "$@") &
  ZELTO_PID=$!
  wait_until 'xdotool search --onlyvisible --pid "$ZELTO_PID" --name "^zelto - html editor$"' 15 \
    || fail "the main window did not appear"
  WINDOW=$(xdotool search --onlyvisible --pid "$ZELTO_PID" --name '^zelto - html editor$' | head -n 1)
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
  sleep 0.2
}

stop_zelto() {
  if [ -n "$ZELTO_PID" ] && kill -0 "$ZELTO_PID" 2>/dev/null; then
    kill "$ZELTO_PID" 2>/dev/null || true
    wait "$ZELTO_PID" 2>/dev/null || true
  fi
  ZELTO_PID=
}

keys() { xdotool key --clearmodifiers --delay 30 "$@"; }
type_text() { xdotool type --clearmodifiers --delay 40 "$1"; }

# The whole text of the editor, as another program gets it from the clipboard.
# A mark of the test's own goes onto the clipboard first, and the text is read
# once the editor's copy has taken its place (so the editor must hold text).
editor_text() {
  local mark="zelto-e2e-mark-$$-$RANDOM" text
  printf '%s' "$mark" | xclip -selection clipboard >/dev/null 2>&1
  wait_until '[ "$(xclip -o -selection clipboard)" = "$mark" ]' 10 || return 1
  keys ctrl+a ctrl+c
  for _ in $(seq 200); do
    if text=$(xclip -o -selection clipboard 2>/dev/null) && [ "$text" != "$mark" ]; then
      printf '%s' "$text"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

expect_text() {
  local want=$1 got
  got=$(editor_text)
  [ "$got" = "$want" ] || fail "text is [$got], expected [$want]"
}

# Waits for a second visible window of zelto (a dialog) and prints its id.
wait_for_new_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --pid "$ZELTO_PID" --name '.' 2>/dev/null | grep -v "^$WINDOW$" | tail -n 1 || true)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.05
  done
  return 1
}

# Types a full path into GTK's file chooser and accepts it.
type_in_chooser() {
  local dialog=$1 path=$2
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
  sleep 0.5
  type_text "$path"
  sleep 0.3
  keys Return
}

# Gives every Cyrillic letter a key of its own on an unused keycode, so that
# xdotool types them without remapping a key on the fly (GTK can read a key
# press against the old map then, and the letter is lost).
map_cyrillic_keys() {
  local free=() lower upper i=0
  # Unused keycodes first, then the multimedia keys no test presses.
  mapfile -t free < <(xmodmap -pke | awk 'NF == 3 { print $2 }'; xmodmap -pke | awk '$4 ~ /^XF86/ { print $2 }')
  local names=(a be ve ghe de ie io zhe ze i shorti ka el em en o pe er es te u ef ha tse che sha shcha hardsign yeru softsign e yu ya)
  local args=()
  for n in "${names[@]}"; do
    [ "$i" -lt "${#free[@]}" ] || break
    lower="Cyrillic_$n"
    upper="Cyrillic_$(echo "$n" | tr a-z A-Z)"
    args+=(-e "keycode ${free[$i]} = $lower $upper")
    i=$((i + 1))
  done
  xmodmap "${args[@]}"
}
map_cyrillic_keys

# Clicks at a point given in a window's own coordinates.
click_in() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# The height of a window's client area.
window_height() {
  xdotool getwindowgeometry --shell "$1" | sed -n 's/^HEIGHT=//p'
}

# Asks a window to close as its title bar's close button does (WM_DELETE_WINDOW;
# `xdotool windowclose` destroys it instead). The system's Python has Xlib.
close_window() {
  /usr/bin/python3 - "$1" <<'PY'
import sys
from Xlib import X, display, protocol

d = display.Display()
window = d.create_resource_object("window", int(sys.argv[1]))
protocols = d.intern_atom("WM_PROTOCOLS")
event = protocol.event.ClientMessage(
    window=window, client_type=protocols, data=(32, [d.intern_atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
window.send_event(event, event_mask=X.NoEventMask)
d.flush()
PY
}
