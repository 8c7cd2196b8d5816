#!/usr/bin/env bash
# Sets up, builds and runs every test: the pure text transformations under
# AddressSanitizer and UBSan, a short fuzz run, then the full build with the
# tests that open windows, under an X display (Xvfb when there is none).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

asan=${ZELTO_ASAN_DIR:-$root/build-asan}
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DZELTO_PURE_ONLY=ON -DZELTO_SANITIZE=ON >/dev/null
cmake --build "$asan" -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$asan" --output-on-failure --timeout 600 -j 2

# A short fuzz run of what reads outside files (libFuzzer with ASan and UBSan,
# clang): a smoke test, not a campaign. New inputs go to a throw-away folder;
# the word-processor fixtures seed the table's, a few hard cases the search's.
fuzz=${ZELTO_FUZZ_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZELTO_PURE_ONLY=ON -DZELTO_SANITIZE=ON -DZELTO_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j "$(nproc)" --target table_extract_fuzz table_import_fuzz search_fuzz
# Each fuzzer: its seconds, its longest input, its dictionary and its seeds.
# (Find previous walks back in stretches of 4 KiB: the search's inputs stay
# within one.)
while read -r fuzzer seconds max_len dict seeds; do
  corpus=$(mktemp -d)
  if ! "$fuzz/tests/fuzz/$fuzzer" -max_total_time="$seconds" -max_len="$max_len" \
      -dict="$root/tests/fuzz/$dict" "$corpus" "$root/$seeds" </dev/null >"$corpus.log" 2>&1; then
    cat "$corpus.log" >&2
    exit 1
  fi
  echo "fuzz smoke: $fuzzer $(grep -o 'Done [0-9]* runs' "$corpus.log" | tail -n 1), no failure"
  rm -rf "$corpus" "$corpus.log"
done <<'FUZZERS'
table_extract_fuzz 15 16384 table.dict tests/table/fixtures
table_import_fuzz 15 16384 table.dict tests/table/fixtures
search_fuzz 10 4096 search.dict tests/fuzz/search_seeds
FUZZERS

build=${ZELTO_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
bash "$root/scripts/with-display.sh" \
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j 2
