#!/usr/bin/env bash
# Typing on a 1 MiB page with the preview pane closed, then open: the longest event while typing,
# how long after the last key the pane shows it, and the memory the pane adds.
#
#   bash bench/preview/typing.sh [SECONDS]     (needs build/bench/preview/pane_typing_bench; ZELTO_BUILD_DIR)
#
# The page is bench/gen_html.py's 1 MiB one (kept in $ZELTO_BENCH_DATA). The settings go to a
# folder of the run's own, so that the pane starts hidden.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${ZELTO_BUILD_DIR:-$root/build}/bench/preview/pane_typing_bench
[ -x "$bench" ] || { echo "typing.sh: no $bench; build it first (bash scripts/build.sh)" >&2; exit 1; }
data=${ZELTO_BENCH_DATA:-${TMPDIR:-/tmp}/zelto-bench-data}
mkdir -p "$data"
page=$data/page-1mb.html
if [ ! -s "$page" ] || [ "$root/bench/gen_html.py" -nt "$page" ]; then
  /usr/bin/python3 "$root/bench/gen_html.py" 1 "$page.tmp" && mv "$page.tmp" "$page"
fi
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?'), $(nproc) CPUs," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== $page: $(stat -c %s "$page") bytes"
XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run GTK_OVERLAY_SCROLLING=${GTK_OVERLAY_SCROLLING-0} \
  ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" "$bench" "$page" "${1:-20}"
