#!/usr/bin/env bash
# The table import as a whole process (`zelto-convert tables FILE`: reading,
# line ends, charset and extraction) against `tr` reading and writing the same
# file, on a generated 50 MiB word-processor page in UTF-8 and the same page in
# windows-1251. Wall time, best of three runs each, and zelto's speed as a
# share of tr's (1.0: as fast as tr).
# Usage: bench/table/versus_tr.sh [MIB] [BUILD_DIR]   (defaults: 50, build)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
mib=${1:-50}
build=${2:-$root/build}
cmake --build "$build" --target gen_word_html zelto-convert >/dev/null

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/table/gen_word_html" "$mib" "$dir/utf8.htm"
sed 's/charset=utf-8/charset=windows-1251/' "$dir/utf8.htm" | iconv -f UTF-8 -t WINDOWS-1251 >"$dir/cp1251.htm"

# Best wall time of three runs of a command reading $1, in seconds.
best() {
  local file=$1
  shift
  for _ in 1 2 3; do
    { TIMEFORMAT='%R'; time "$@" <"$file" >/dev/null 2>&1; } 2>&1
  done | sort -n | head -1
}

echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %10s %10s %8s\n' page tr zelto share
for page in utf8 cp1251; do
  f="$dir/$page.htm"
  t_tr=$(best "$f" tr a b)
  t_z=$(best "$f" "$build/app/convert/zelto-convert" tables -)
  printf '%-10s %9ss %9ss %8.2f\n' "$page" "$t_tr" "$t_z" "$(echo "$t_tr / $t_z" | bc -l)"
done
