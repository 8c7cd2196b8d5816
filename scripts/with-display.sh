#!/usr/bin/env bash
# Runs a command with an X display. Without one, starts Xvfb and a light window
# manager (openbox: maximising and dialog placement need one), and stops both after.
set -euo pipefail
if [ -n "${DISPLAY:-}" ] && [ "${ZELTO_FORCE_XVFB:-0}" != 1 ]; then
  exec "$@"
fi

for n in $(seq 90 140); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
done
: "${display:?no free X display number}"

Xvfb "$display" -screen 0 1600x1000x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 100); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.05
done
xdpyinfo >/dev/null 2>&1 || { echo "with-display: Xvfb did not start" >&2; exit 1; }
if [ "${ZELTO_NO_WM:-0}" != 1 ]; then
  openbox >/dev/null 2>&1 &
  wm_pid=$!
  sleep 0.3
fi
# GTK asks the session bus for accessibility and settings; without one it waits.
export NO_AT_BRIDGE=1 GTK_A11Y=none
"$@"
