# Helpers for end-to-end tests: start the real zelto, use it with xdotool as a
# person would, read its text back through the clipboard. Sourced by each test.
set -euo pipefail

ZELTO=${ZELTO:?path of the zelto binary}
WORK=$(mktemp -d)
ZELTO_PID=
trap 'stop_zelto; rm -rf "$WORK"' EXIT
# What zelto keeps between runs, each test's own: a zelto stopped by a test
# leaves its unsaved text behind, which the next start of another test would
# offer; the recent files (and the toolkit's own list) stay out of the home
# folder of whoever runs the tests.
export XDG_STATE_HOME=$WORK/state XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data

# Says where and what the screen held, so that a failure seen once in a loaded
# run can be told apart from another.
fail() {
  # The line of the test script, however deep in this file's helpers.
  echo "FAIL: line ${BASH_LINENO[${#BASH_LINENO[@]} - 2]}: $*" >&2
  local active
  active=$(xdotool getactivewindow 2>/dev/null) || active=none
  echo "  main window: ${WINDOW:-none}; active window: $active ($(xdotool getwindowname "$active" 2>/dev/null || true))" >&2
  if [ -n "$ZELTO_PID" ]; then
    echo "  zelto's visible windows: $(xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name . 2>/dev/null | tr '\n' ' ')" >&2
  fi
  exit 1
}
# A step that fails without saying so still says where.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR

# Polls for a condition instead of sleeping a fixed time.
wait_until() {
  local tries=$(( ${2:-10} * 20 ))
  for _ in $(seq "$tries"); do
    eval "$1" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

# Whether a window manager runs: then windows are activated and placed by it.
have_wm() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# Waits until a window holds the keyboard focus and the window manager has
# put it where it stays, so that keys and clicks sent after reach it. False
# when it never takes the focus (it was gone again, or never meant to have it).
wait_ready() {
  local id=$1 last="" now
  if have_wm; then
    wait_until '[ "$(xdotool getactivewindow)" = "'"$id"'" ]' 10 ||
      { xdotool windowactivate --sync "$id" >/dev/null 2>&1 &&
        wait_until '[ "$(xdotool getactivewindow)" = "'"$id"'" ]' 10; } || return 1
  else
    xdotool windowfocus --sync "$id" >/dev/null 2>&1 || return 1
  fi
  for _ in $(seq 100); do
    now=$(xdotool getwindowgeometry "$id" 2>/dev/null) || return 1
    [ "$now" = "$last" ] && return 0
    last=$now
    sleep 0.1
  done
}

# Starts zelto with the given arguments and waits for its main window. Its
# standard error goes to $ZELTO_STDERR when that is set.
start_zelto() {
  if [ -n "${ZELTO_STDERR:-}" ]; then
    (cd "$WORK" && exec "$ZELTO" "$@" 2>>"$ZELTO_STDERR") &
  else
    (cd "$WORK" && exec "$ZELTO" "$@") &
  fi
  ZELTO_PID=$!
  # --all: the window of this zelto by that name, not any window of either kind.
  wait_until 'xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "^zelto - html editor$"' 30 \
    || fail "the main window did not appear"
  WINDOW=$(xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name '^zelto - html editor$' | head -n 1)
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
  # The focus goes to the main window, or to a message it shows at start.
  if have_wm; then
    wait_until '[ "$(xdotool getactivewindow getwindowpid)" = "$ZELTO_PID" ]' 20 ||
      fail "no window of zelto took the focus"
  fi
  [ "$(xdotool getactivewindow 2>/dev/null)" != "$WINDOW" ] || wait_ready "$WINDOW" ||
    fail "the main window did not take the focus"
}

# The texts a stopped zelto left for the next start to offer back. A test that
# starts zelto again after typing, and is not about those, forgets them first:
# whether the copy was written before the stop depends on how busy the machine is.
forget_recovery_copies() { rm -rf "$XDG_STATE_HOME/zelto/recovery"; }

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
# once the editor's copy has taken its place. An empty editor copies nothing
# and leaves the mark: then the text is empty.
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
  return 0
}

expect_text() {
  local want=$1 got
  got=$(editor_text)
  [ "$got" = "$want" ] || fail "text is [$got], expected [$want]"
}

# Waits for another visible window of zelto than the main window and those
# given (a dialog) that is ready for keys and clicks, and prints its id. A
# window that shows only for a moment is passed over.
wait_for_new_window() {
  local id known
  known=$(printf '%s\n' "$WINDOW" "$@")
  for _ in $(seq 400); do
    id=$(xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name '.' 2>/dev/null | grep -vxF "$known" | tail -n 1 || true)
    if [ -n "$id" ] && wait_ready "$id"; then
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
  wait_ready "$dialog" || fail "the file chooser did not take the focus"
  # GTK's chooser shows nothing outside the program when its field is ready
  # and when it has taken what was typed: these two pauses are the only
  # fixed ones left.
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
  # An earlier test on this display gave them their keys already.
  xmodmap -pke | grep -q ' Cyrillic_ya ' && return 0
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

# A desktop of the test's own: the programs for files and addresses are only
# those the test registers (desktop entries in $APPS, defaults in
# $XDG_CONFIG_HOME/mimeapps.list); the system's data, but for its programs,
# stays in reach.
private_desktop() {
  export XDG_DATA_HOME=$WORK/data XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
  export XDG_DATA_DIRS=$WORK/share XDG_CONFIG_DIRS=$WORK/xdg
  APPS=$XDG_DATA_HOME/applications
  mkdir -p "$APPS" "$XDG_CONFIG_HOME" "$XDG_DATA_DIRS" "$XDG_CONFIG_DIRS"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  local d
  for d in /usr/share/*; do
    [ "$d" = /usr/share/applications ] || ln -s "$d" "$XDG_DATA_DIRS/"
  done
}

# Registers a desktop entry NAME.desktop that runs COMMAND with an address.
desktop_entry() {
  printf '[Desktop Entry]\nType=Application\nName=%s\nExec=%s %%u\nMimeType=%s\n' "$1" "$2" "$3" \
    > "$APPS/$1.desktop"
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
