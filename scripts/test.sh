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
# the word-processor pages seed the table import's and the encodings', the
# tests' program sources the code conversion's, a few hard cases the search's.
# Each line: the target, how many inputs it tries (about ten seconds' worth
# here), then its options. The same seed every time: a smoke test passes or
# fails alike on every run of the same code, never by the luck of the draw.
# (Find previous walks back in stretches of 4 KiB: the search's inputs stay
# within one.)
fuzz=${ZELTO_FUZZ_DIR:-$root/build-fuzz}
fuzzers=(
  "table_extract_fuzz 30000 -max_len=16384 -dict=$root/tests/fuzz/table.dict $root/tests/table/fixtures"
  "table_import_fuzz 60000 -max_len=16384 -dict=$root/tests/fuzz/table.dict $root/tests/table/fixtures"
  "search_fuzz 40000 -max_len=4096 -dict=$root/tests/fuzz/search.dict $root/tests/fuzz/search_seeds"
  "link_markup_fuzz 400000 -max_len=16384"
  "preview_base_fuzz 400000 -max_len=16384 -dict=$root/tests/fuzz/preview.dict"
  "code_convert_fuzz 20000 -max_len=16384 $root/tests/code"
  "encoding_fuzz 80000 -max_len=16384 $root/tests/table/fixtures"
  "recovery_copy_fuzz 100000 -max_len=4096 -dict=$root/tests/fuzz/recovery.dict"
  "spelling_words_fuzz 200000 -max_len=4096 -dict=$root/tests/fuzz/spelling.dict"
  "tags_fuzz 200000 -max_len=4096"
)
cmake -S "$root" -B "$fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DZELTO_PURE_ONLY=ON -DZELTO_SANITIZE=ON -DZELTO_FUZZ=ON >/dev/null
cmake --build "$fuzz" -j "$(nproc)" --target $(for f in "${fuzzers[@]}"; do echo "${f%% *}"; done)
for line in "${fuzzers[@]}"; do
  read -r fuzzer runs options <<<"$line"
  corpus=$(mktemp -d)
  # shellcheck disable=SC2086 # the options are words
  if ! "$fuzz/tests/fuzz/$fuzzer" -seed=1 -runs="$runs" "$corpus" $options </dev/null >"$corpus.log" 2>&1; then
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
