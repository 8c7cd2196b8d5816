#!/usr/bin/env bash
# The find bar on the 50 MiB page beside grep and sed, on the same file in the same run.
#
#   bash bench/search/compare.sh          (needs build/bench/search/search_bench; ZELTO_BUILD_DIR)
#
# The page is bench/gen_html.py's 50 MiB one (kept in $ZELTO_BENCH_DATA), with five of its
# words made one ("слово", about 200,000 times) and a rare word ("зельтомаркер") put 1,000
# lines before its end. zelto's steps are timed until the window is idle again (see
# search_bench.cpp); grep and sed by wall time, output to a file. The find bar's options are
# its defaults: case is ignored (Unicode case folding), so grep is timed with and without -i.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common.sh"
bench=$(bench_program bench/search/search_bench)
base=$(bench_page 50)
page=$data/search-50mb.html
if [ ! -s "$page" ] || [ "$base" -nt "$page" ]; then
  lines=$(wc -l <"$base")
  sed -E 's/строка|текст|быстро|просто|вручную/слово/g' "$base" |
    awk -v at=$((lines - 1000)) 'NR == at { print "<p>зельтомаркер</p>" } { print }' >"$page.tmp"
  mv "$page.tmp" "$page"
fi
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

describe_run
echo "$page: $(stat -c %s "$page") bytes, \"слово\" $(grep -o 'слово' "$page" | wc -l) times"
echo
echo "== zelto, the find bar of the main window"
on_display "$bench" "$page" "зельтомаркер" "слово" "речь"

# Wall seconds of a command, its output to a file.
timed() {
  local start end
  start=$(date +%s.%N)
  "$@" >"$work/out" || true
  end=$(date +%s.%N)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%8.3f s", e - s }'
}
echo
echo "== the same file with grep and sed"
echo "first match  $(timed grep -m1 -b -F 'зельтомаркер' "$page")   grep -m1 -b -F зельтомаркер"
echo "count        $(timed grep -c -F 'слово' "$page")   grep -c -F слово ($(cat "$work/out") lines)"
echo "count -i     $(timed grep -c -i -F 'слово' "$page")   grep -c -i -F слово"
echo "replace all  $(timed sed 's/слово/речь/g' "$page")   sed 's/слово/речь/g' > file"
