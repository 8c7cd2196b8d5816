#!/usr/bin/env bash
# Takes docs/screenshot.png for the README: the built zelto, with a small
# document, on a fresh Xvfb screen with a window manager.
# Usage: scripts/screenshot.sh [FILE]   (FILE defaults to docs/screenshot-sample.html)
# Needs a build (scripts/build.sh), xdotool and ImageMagick's import.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTO_BUILD_DIR:-$root/build}
out=${ZELTO_SCREENSHOT:-$root/docs/screenshot.png}
file=$(realpath "${1:-$root/docs/screenshot-sample.html}")

# Always a screen of its own, so no other window gets into the picture.
if [ "${ZELTO_SCREENSHOT_SCREEN:-}" != 1 ]; then
  ZELTO_FORCE_XVFB=1 ZELTO_SCREENSHOT_SCREEN=1 exec bash "$root/scripts/with-display.sh" bash "$0" "$file"
fi

zelto=$build/app/zelto
[ -x "$zelto" ] || { echo "screenshot: no $zelto; run scripts/build.sh first" >&2; exit 1; }
for tool in xdotool import; do
  command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing (scripts/setup.sh)" >&2; exit 1; }
done

# GTK's chatter goes to a log, shown only when the window does not come up.
log=$(mktemp)
"$zelto" "$file" >"$log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -f "$log"' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^zelto - html editor$' | head -n 1) ||
  { cat "$log" >&2; echo "screenshot: the main window did not appear" >&2; exit 1; }
# The window is maximised once the window manager has placed it; give GTK
# time to lay it out at that size and paint it.
for _ in $(seq 50); do
  read -r width _ < <(xdotool getwindowgeometry --shell "$window" | sed -n 's/^WIDTH=//p')
  [ "${width:-0}" -ge 1200 ] && break
  sleep 0.1
done
sleep 1.5
mkdir -p "$(dirname "$out")"
import -window root "$out"
echo "screenshot: wrote $out" >&2
