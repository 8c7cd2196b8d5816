#!/usr/bin/env bash
# Runs a command with an X display. Without one, starts Xvfb and a light window
# manager (openbox: maximising and dialog placement need one), and stops both after.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && [ "${ZELTO_FORCE_XVFB:-0}" != 1 ]; then
  exec "$@"
fi

# Another Xvfb may take the same free number at the same moment: ours then
# exits, and the next number is tried.
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
display=
for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    DISPLAY=":$n" xdpyinfo >/dev/null 2>&1 && break
    sleep 0.05
  done
  if kill -0 "$xvfb_pid" 2>/dev/null && DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
    display=":$n"
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=
done
[ -n "$display" ] || { echo "with-display: Xvfb did not start" >&2; exit 1; }
export DISPLAY=$display
if [ "${ZELTO_NO_WM:-0}" != 1 ]; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  # Windows shown before the window manager runs are neither placed nor
  # given the focus by it: wait until it has said that it is there.
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
  done
fi
# GTK asks the session bus for accessibility and settings; without one it waits.
export NO_AT_BRIDGE=1 GTK_A11Y=none
"$@"
