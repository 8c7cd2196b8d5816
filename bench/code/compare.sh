#!/usr/bin/env bash
# Times zelto's code conversion beside source-highlight and pygmentize, all on
# the same generated 1 MB and 10 MB Pascal and C++ sources, in one run.
#   bash bench/code/compare.sh [BUILD_DIR]
# Prints the Google Benchmark figures for the conversion in memory, then one
# line per program and file: wall seconds, CPU seconds (user + system) and
# MB/s over CPU time (1 MB = 10^6 bytes), which a busy machine disturbs less.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-${ZELTO_BUILD_DIR:-$root/build}}
bench=$build/bench/code/zelto_code_bench
convert=$build/app/convert/zelto-convert
for tool in "$bench" "$convert"; do
  [ -x "$tool" ] || { echo "compare.sh: build $tool first" >&2; exit 1; }
done
for tool in source-highlight pygmentize /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bench" --write-sources="$work"

echo "== zelto conversion in memory (Google Benchmark)"
"$bench" --benchmark_filter=BM_ConvertCode

# Runs a command, output to a file; prints "wall cpu" in seconds.
timed() {
  /usr/bin/time -f '%e %U %S' -o "$work/time" "$@" >"$work/out.html"
  awk '{ printf "%.2f %.2f", $1, $2 + $3 }' "$work/time"
}

echo
echo "== whole programs, file in, HTML out"
printf '%-18s %-16s %9s %9s %10s\n' program file wall_s cpu_s MB/s_cpu
for file in pascal_1mb.pas pascal_10mb.pas cpp_1mb.cpp cpp_10mb.cpp; do
  lang=${file%%_*}
  in=$work/$file
  bytes=$(stat -c %s "$in")
  for program in zelto-convert source-highlight pygmentize; do
    case $program in
      zelto-convert) result=$(timed "$convert" code --lang "$lang" "$in") ;;
      source-highlight) result=$(timed source-highlight -s "$lang" -f html -i "$in" -o STDOUT) ;;
      pygmentize) result=$(timed pygmentize -l "$lang" -f html "$in") ;;
    esac
    read -r wall cpu <<<"$result"
    awk -v p="$program" -v f="$file" -v w="$wall" -v c="$cpu" -v b="$bytes" \
      'BEGIN { printf "%-18s %-16s %9.2f %9.2f %10.1f\n", p, f, w, c, (c > 0 ? b / 1e6 / c : 0) }'
  done
done
