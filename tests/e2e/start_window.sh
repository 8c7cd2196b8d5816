#!/usr/bin/env bash
# A start prints no warning of the toolkit, and the window, un-maximised
# through the window manager as a user does it, has the form's bounds.
source "$(dirname "$0")/lib.sh"

toolkit_warnings() {
  grep -E '(Gtk|Gdk|GLib|GLib-GObject|GLib-GIO|Pango)-(WARNING|CRITICAL)' "$WORK/stderr"
}

# Twice: the very first program on a new display tends to be shown too late
# for the faults of the first layout to show.
for start in first second; do
  start_zelto 2>"$WORK/stderr"
  # Let the window manager finish maximising before anything is read.
  if have_wm; then
    wait_until 'xprop -id "$WINDOW" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_HORZ' 20 ||
      fail "the $start start did not maximise the window"
    wait_ready "$WINDOW" || fail "the window did not settle"
  fi
  if toolkit_warnings; then
    fail "the $start start printed warnings of the toolkit"
  fi
  [ "$start" = second ] || stop_zelto
done

if ! have_wm; then
  echo "e2e start window: no window manager, un-maximising not checked"
  exit 0
fi

# Where the window manager's frame puts the window and how big it is: the
# outer corner of the frame, then the window inside it.
geometry() {
  local info extents left top x y
  wait_until 'xprop -id "$WINDOW" _NET_FRAME_EXTENTS | grep -q " = "' 10 || fail "the window has no frame"
  info=$(xwininfo -id "$WINDOW")
  extents=$(xprop -id "$WINDOW" _NET_FRAME_EXTENTS | sed 's/.*= //')
  left=${extents%%,*}
  top=$(cut -d, -f3 <<<"$extents" | tr -d ' ')
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  echo "$((x - left)) $((y - top)) $(sed -n 's/.*Width: *//p' <<<"$info") $(sed -n 's/.*Height: *//p' <<<"$info")"
}

read -r x y width _ < <(geometry)
[ "$width" -gt 860 ] || fail "the window starts $width px wide, not maximised"
# A double click on the title bar un-maximises it.
xdotool mousemove $((x + 300)) $((y + 5)) click --repeat 2 --delay 80 1
wait_until '[ "$(geometry | cut -d" " -f3)" -le 860 ]' 20 || fail "the window did not un-maximise"
# The window manager moves and sizes it in steps: wait for where it should end.
wait_until '[ "$(geometry | cut -d" " -f1,2,4)" = "197 98 554" ]' 20 || true
read -r x y width height < <(geometry)
[ "$x $y" = "197 98" ] || fail "un-maximised at $x,$y, not at 197,98"
# 824 wide, or a little wider where the theme's buttons need the room.
[ "$height" = 554 ] && [ "$width" -ge 824 ] && [ "$width" -le 860 ] ||
  fail "un-maximised $width x $height, not 824 x 554"
if toolkit_warnings; then
  fail "un-maximising printed warnings of the toolkit"
fi
echo "e2e start window: passed"
