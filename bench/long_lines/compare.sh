#!/usr/bin/env bash
# A page that is one long line: one line without spaces and a minified page (gen_long.py), of
# 100 KiB, 1, 5 and 16 MiB. First zelto alone, through its real main window (long_lines_bench:
# the longest event and the window's thread's CPU time per key, and how many times over the line
# was measured); then zelto and geany as whole programs, alike, through keys sent to their
# windows: the open, and the CPU time per key (versus_geany.py).
#
#   bash bench/long_lines/compare.sh [SIZES_KIB] [KEYS]
#   e.g. bash bench/long_lines/compare.sh "100 1024" 6   (needs build/bench/long_lines/long_lines_bench,
#   build/app/zelto, geany, xdotool, Xvfb, openbox: ZELTO_BENCH=1 bash scripts/setup.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common.sh"
bench=$(bench_program bench/long_lines/long_lines_bench)
need_editors
sizes=${1:-100 1024 5120 16384}
keys=${2:-6}
pages=()
files=()
mkdir -p "$data"
for kib in $sizes; do
  for kind in plain minified; do
    page=$data/long-$kind-${kib}k.html
    if [ ! -s "$page" ] || [ "$root/bench/long_lines/gen_long.py" -nt "$page" ]; then
      /usr/bin/python3 "$root/bench/long_lines/gen_long.py" "$kind" "$kib" "$page.tmp"
      mv "$page.tmp" "$page"
    fi
    pages+=("$page")
    files+=(--file "$page")
  done
done
describe_run
echo "== zelto alone, through its main window"
for page in "${pages[@]}"; do
  on_display "$bench" "$page" "$keys"
done
echo "== zelto and geany, whole programs"
echo "$(date -u '+%F %T UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" /usr/bin/python3 "$root/bench/long_lines/versus_geany.py" \
  --keys "$keys" "${files[@]}" "zelto=$(printf %q "$zelto")" "geany=geany -i"
echo "load average at the end $(cut -d' ' -f1-3 /proc/loadavg)"
