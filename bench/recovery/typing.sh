#!/usr/bin/env bash
# Typing on the 50 MiB page with recovery copies off, then on: the longest event while typing, and
# how long after the last key the copy is complete on disk.
#
#   bash bench/recovery/typing.sh [SECONDS]     (needs build/bench/recovery/typing_bench; ZELTO_BUILD_DIR)
#
# The page is bench/gen_html.py's 50 MiB one (kept in $ZELTO_BENCH_DATA), and the same page in
# windows-1251, whose copies are encoded as Save encodes them. SECONDS of typing each (40 by
# default: past the 30 s after which a copy is written while typing goes on).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${ZELTO_BUILD_DIR:-$root/build}/bench/recovery/typing_bench
[ -x "$bench" ] || { echo "typing.sh: no $bench; build it first (bash scripts/build.sh)" >&2; exit 1; }
data=${ZELTO_BENCH_DATA:-${TMPDIR:-/tmp}/zelto-bench-data}
mkdir -p "$data"
page=$data/page-50mb.html
if [ ! -s "$page" ] || [ "$root/bench/gen_html.py" -nt "$page" ]; then
  /usr/bin/python3 "$root/bench/gen_html.py" 50 "$page.tmp" && mv "$page.tmp" "$page"
fi
page1251=$data/page-50mb-1251.html
if [ ! -s "$page1251" ] || [ "$page" -nt "$page1251" ]; then
  iconv -f UTF-8 -t WINDOWS-1251 "$page" >"$page1251.tmp" && mv "$page1251.tmp" "$page1251"
fi
echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?'), $(nproc) CPUs," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
for p in "$page" "$page1251"; do
  echo "== $p: $(stat -c %s "$p") bytes"
  GTK_OVERLAY_SCROLLING=${GTK_OVERLAY_SCROLLING-0} ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" "$bench" "$p" "${1:-40}"
done
