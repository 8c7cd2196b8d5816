#!/usr/bin/env bash
# ExtractTables against tidy's Word cleaning on the same generated
# word-processor HTML (5 and 50 MiB), in one run:
#   - table_bench (Google Benchmark): ExtractTables alone, MiB/s of CPU time;
#   - tidy -q --word-2000 yes --bare yes FILE, and zelto-convert tables FILE
#     (reading, charset step and extraction), each timed once: MiB/s of CPU
#     time (user + sys), and of wall time.
# Usage: bench/table/compare_tidy.sh [BUILD_DIR]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
command -v tidy >/dev/null || { echo "compare_tidy: tidy is not installed" >&2; exit 1; }
cmake --build "$build" --target table_bench gen_word_html zelto-convert >/dev/null

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
for mib in 5 50; do
  "$build/bench/table/gen_word_html" "$mib" "$dir/word-$mib.htm"
done

echo "== ExtractTables (table_bench)"
"$build/bench/table/table_bench" --benchmark_filter='BM_ExtractTables'

# One timed run of a command on a file: "cpu_MiB/s wall_MiB/s".
rate() {
  local file=$1
  shift
  local bytes t
  bytes=$(stat -c %s "$file")
  t=$( { TIMEFORMAT='%R %U %S'; time "$@" "$file" >/dev/null 2>&1 || true; } 2>&1 )
  echo "$t" | awk -v b="$bytes" '{ cpu = $2 + $3; printf "%8.1f MiB/s cpu  %8.1f MiB/s wall  (%.2f s cpu, %.2f s wall)\n",
    b / 1048576 / (cpu > 0 ? cpu : 1e-9), b / 1048576 / ($1 > 0 ? $1 : 1e-9), cpu, $1 }'
}

echo
echo "== the same files, one run each"
for mib in 5 50; do
  f="$dir/word-$mib.htm"
  printf '%-34s %s\n' "tidy --word-2000, $mib MiB:" "$(rate "$f" tidy -q --word-2000 yes --bare yes)"
  printf '%-34s %s\n' "zelto-convert tables, $mib MiB:" "$(rate "$f" "$build/app/convert/zelto-convert" tables)"
done
