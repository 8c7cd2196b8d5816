#!/usr/bin/env bash
# Spelling's cost: paging through the 50 MiB page and typing in it with checking off, then on
# (the longest event, the events over 16 ms, the window's thread's CPU time), and start-up with
# the dictionaries against without them (bench/xmeasure.py: the window mapped, then idle).
#
#   bash bench/spelling/measure.sh [SECONDS] [RUNS]   (needs build/bench/spelling/spell_bench)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common.sh"
bench=$build/bench/spelling/spell_bench
zelto=${ZELTO_BIN:-$build/app/zelto}
need_built "$bench" "$zelto"
page=$(bench_page 50)
describe_run
echo "== $page: $(stat -c %s "$page") bytes"
on_display "$bench" "$page" "${1:-20}"
echo "== start-up, dictionaries present and not (DICPATH an empty folder)"
empty=$(mktemp -d)
trap 'rmdir "$empty"' EXIT
ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" /usr/bin/python3 "$root/bench/xmeasure.py" startup \
  --runs "${2:-7}" "zelto=$(printf %q "$zelto")" "no-dictionaries=env DICPATH=$empty $(printf %q "$zelto")"
