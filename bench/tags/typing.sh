#!/usr/bin/env bash
# Typing 200 characters of markup at the end and in the middle of the 50 MiB page, with tag help
# off and on: per key, the median and longest time it and the events it caused took.
#
#   bash bench/tags/typing.sh     (needs build/bench/tags/tag_typing_bench; ZELTO_BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${ZELTO_BUILD_DIR:-$root/build}/bench/tags/tag_typing_bench
[ -x "$bench" ] || { echo "typing.sh: no $bench; build it first (bash scripts/build.sh)" >&2; exit 1; }
data=${ZELTO_BENCH_DATA:-${TMPDIR:-/tmp}/zelto-bench-data}
mkdir -p "$data"
page=$data/page-50mb.html
if [ ! -s "$page" ] || [ "$root/bench/gen_html.py" -nt "$page" ]; then
  /usr/bin/python3 "$root/bench/gen_html.py" 50 "$page.tmp" && mv "$page.tmp" "$page"
fi
echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?'), $(nproc) CPUs," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== $page: $(stat -c %s "$page") bytes"
GTK_OVERLAY_SCROLLING=${GTK_OVERLAY_SCROLLING-0} ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" "$bench" "$page"
