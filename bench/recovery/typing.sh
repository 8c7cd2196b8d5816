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
source "$root/bench/common.sh"
bench=$(bench_program bench/recovery/typing_bench)
page=$(bench_page 50)
page1251=$data/page-50mb-1251.html
if [ ! -s "$page1251" ] || [ "$page" -nt "$page1251" ]; then
  iconv -f UTF-8 -t WINDOWS-1251 "$page" >"$page1251.tmp" && mv "$page1251.tmp" "$page1251"
fi
describe_run
for p in "$page" "$page1251"; do
  echo "== $p: $(stat -c %s "$p") bytes"
  on_display "$bench" "$p" "${1:-40}"
done
