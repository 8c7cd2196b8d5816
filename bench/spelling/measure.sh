#!/usr/bin/env bash
# Spelling's cost: paging through the 50 MiB page and typing in it with checking off, then on
# (the longest event, the events over 16 ms, the window's thread's CPU time), and start-up with
# the dictionaries against without them (bench/xmeasure.py: the window mapped, then idle).
#
#   bash bench/spelling/measure.sh [SECONDS] [RUNS]   (needs build/bench/spelling/spell_bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZELTO_BUILD_DIR:-$root/build}
bench=$build/bench/spelling/spell_bench
zelto=${ZELTO_BIN:-$build/app/zelto}
for f in "$bench" "$zelto"; do
  [ -x "$f" ] || { echo "measure.sh: no $f; build it first (bash scripts/build.sh)" >&2; exit 1; }
done
data=${ZELTO_BENCH_DATA:-${TMPDIR:-/tmp}/zelto-bench-data}
mkdir -p "$data"
page=$data/page-50mb.html
if [ ! -s "$page" ] || [ "$root/bench/gen_html.py" -nt "$page" ]; then
  /usr/bin/python3 "$root/bench/gen_html.py" 50 "$page.tmp" && mv "$page.tmp" "$page"
fi
echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?'), $(nproc) CPUs," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== $page: $(stat -c %s "$page") bytes"
GTK_OVERLAY_SCROLLING=${GTK_OVERLAY_SCROLLING-0} ZELTO_FORCE_XVFB=1 \
  bash "$root/scripts/with-display.sh" "$bench" "$page" "${1:-20}"
echo "== start-up, dictionaries present and not (DICPATH an empty folder)"
empty=$(mktemp -d)
trap 'rmdir "$empty"' EXIT
ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" /usr/bin/python3 "$root/bench/xmeasure.py" startup \
  --runs "${2:-7}" "zelto=$(printf %q "$zelto")" "no-dictionaries=env DICPATH=$empty $(printf %q "$zelto")"
