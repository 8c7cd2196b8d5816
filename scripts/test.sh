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

# A short fuzz run of what reads outside input (libFuzzer with ASan and UBSan,
# clang): a smoke test, not a campaign. New inputs go to a throw-away folder;
# each fuzzer's seeds and options stand beside it: the word-processor pages
# for the table import and the encodings, the tests' program sources for the
# code conversion.
fuzz=${ZELTO_FUZZ_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZELTO_PURE_ONLY=ON -DZELTO_SANITIZE=ON -DZELTO_FUZZ=ON >/dev/null
fuzzers=(
  "table_extract_fuzz 15 -dict=$root/tests/fuzz/table.dict $root/tests/table/fixtures"
  "table_import_fuzz 15 -dict=$root/tests/fuzz/table.dict $root/tests/table/fixtures"
  "code_convert_fuzz 10 $root/tests/code"
  "encoding_fuzz 10 $root/tests/table/fixtures"
)
cmake --build "$fuzz" -j "$(nproc)" --target $(for f in "${fuzzers[@]}"; do echo "${f%% *}"; done)
for entry in "${fuzzers[@]}"; do
  read -r fuzzer seconds options <<<"$entry"
  corpus=$(mktemp -d)
  # $options are several words.
  if ! "$fuzz/tests/fuzz/$fuzzer" -max_total_time="$seconds" -max_len=16384 "$corpus" $options \
      >"$corpus.log" 2>&1; then
    cat "$corpus.log" >&2
    exit 1
  fi
  echo "fuzz smoke: $fuzzer $(grep -o 'Done [0-9]* runs' "$corpus.log" | tail -n 1), no failure"
  rm -rf "$corpus" "$corpus.log"
done

build=${ZELTO_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
bash "$root/scripts/with-display.sh" \
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j 2
