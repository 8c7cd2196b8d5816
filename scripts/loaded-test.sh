#!/usr/bin/env bash
# Runs every test once more with the machine loaded: two busy loops per core
# beside `ctest -j 4`, over the builds the test command made (build-asan/ and
# build/, or $ZELTO_ASAN_DIR and $ZELTO_BUILD_DIR). A test that passes only on
# a quiet machine fails here. Extra arguments go to ctest (for example
# `--repeat until-fail:3 -L e2e`).
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
asan=${ZELTO_ASAN_DIR:-$root/build-asan}
build=${ZELTO_BUILD_DIR:-$root/build}
busy=()
for _ in $(seq $((2 * $(nproc)))); do
  (while :; do :; done) &
  busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT
start=$(date +%s)
status=0
echo "loaded run: ${#busy[@]} busy loops, load $(cut -d' ' -f1-3 /proc/loadavg)"
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir "$asan" --output-on-failure --timeout 600 -j 4 "$@" || status=1
bash "$root/scripts/with-display.sh" ctest --test-dir "$build" --output-on-failure --timeout 300 -j 4 "$@" || status=1
echo "loaded run: $(( $(date +%s) - start )) s, load $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
