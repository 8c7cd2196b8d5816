#!/usr/bin/env bash
# zelto-convert's peak memory and time against the size of its input, beside
# sed doing the like over the same file in the same run: `code` on a Pascal
# source and on one line of spaces only (each space grows to 13 bytes), and
# `escape` on an HTML page; and `tables`, which still reads the whole page
# first, on a word-processor page. sed puts the four entities in (and, for
# code, a "<br/>" at each line end). The output goes to /dev/null.
#   bash bench/convert/memory.sh [MIB...]        (default: 10 50 200)
# ZELTO_CONVERT_BEFORE=PATH measures another zelto-convert too (an older
# build) on the same files. A run whose program could need more memory than
# is free (20 times the input for an older build) is skipped and says so.
# Prints wall seconds, peak resident memory (/usr/bin/time's maximum resident
# set) in MiB, that peak over the input's size, and the wall time over sed's.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common.sh"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(10 50 200)
for mib in "${sizes[@]}"; do
  [[ $mib =~ ^[0-9]+$ && $mib -ge 1 && $mib -le 200 ]] || { echo "$script: sizes are 1 to 200 MiB" >&2; exit 2; }
done
cmake --build "$build" --target zelto-convert zelto_code_bench gen_word_html >/dev/null
after=$(bench_program app/convert/zelto-convert)
before=${ZELTO_CONVERT_BEFORE:-}
[ -z "$before" ] || need_built "$before"
command -v /usr/bin/time >/dev/null || { echo "$script: /usr/bin/time is not installed" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$(bench_program bench/code/zelto_code_bench)" --write-sources="$work" >/dev/null

# The file of MIB MiB made of copies of SOURCE, cut at the size.
make_input() {
  local source=$1 mib=$2 out=$3
  while cat "$source"; do :; done 2>/dev/null | head -c "$((mib << 20))" >"$out" || true
}

readonly kSed='s/&/\&amp;/g; s/>/\&gt;/g; s/</\&lt;/g; s/"/\&quot;/g'

# Runs the command after the label, output to /dev/null; prints "wall_s max_rss_kib".
measure_run() {
  /usr/bin/time -f '%e %M' -o "$work/time" "$@" >/dev/null 2>"$work/err" || {
    echo "$script: failed: $* ($(head -c 200 "$work/err"))" >&2
    echo "failed"
    return
  }
  cat "$work/time"
}

available_kib() { awk '/^MemAvailable:/ { print $2 }' /proc/meminfo; }

describe_run
printf '%-12s %5s %-14s %9s %10s %10s %8s\n' input MiB program wall_s peak_MiB peak/input vs_sed
for mib in "${sizes[@]}"; do
  make_input "$work/pascal_10mb.pas" "$mib" "$work/source.pas"
  head -c "$((mib << 20))" /dev/zero | tr '\0' ' ' >"$work/spaces.txt"
  make_input "$(bench_page 10)" "$mib" "$work/page.html"
  "$(bench_program bench/table/gen_word_html)" "$mib" "$work/word.htm" >/dev/null
  for job in "code source.pas" "code spaces.txt" "escape page.html" "tables word.htm"; do
    read -r command file <<<"$job"
    input=$work/$file
    case $command in
      code) args=(code --lang pascal "$input") sed_script="$kSed; s|\$|<br/>|" ;;
      escape) args=(escape "$input") sed_script=$kSed ;;
      tables) args=(tables "$input") sed_script=$kSed ;;
    esac
    read -r sed_wall sed_rss <<<"$(measure_run sed "$sed_script" "$input")"
    for program in sed zelto-convert ${before:+before}; do
      case $program in
        sed) wall=$sed_wall rss=$sed_rss ;;
        zelto-convert) read -r wall rss <<<"$(measure_run "$after" "${args[@]}")" ;;
        before)
          if [ "$(available_kib)" -lt $(((mib << 10) * 20 + (2 << 20))) ]; then
            printf '%-12s %5s %-14s %s\n' "$command ${file%%.*}" "$mib" "$program" "skipped: not enough free memory"
            continue
          fi
          read -r wall rss <<<"$(measure_run "$before" "${args[@]}")"
          ;;
      esac
      [ "$wall" != failed ] || continue
      awk -v c="$command ${file%%.*}" -v m="$mib" -v p="$program" -v w="$wall" -v r="$rss" -v s="$sed_wall" \
        'BEGIN { printf "%-12s %5d %-14s %9.2f %10.1f %10.2f %8.2f\n", c, m, p, w, r / 1024, r / 1024 / m, (s > 0 ? w / s : 0) }'
    done
  done
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
