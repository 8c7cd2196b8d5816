#!/usr/bin/env bash
# Sets up, builds and runs every test: the full build under an X display, then
# the pure text transformations again under AddressSanitizer and UBSan.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

build=${ZELTO_BUILD_DIR:-$root/build}
bash "$root/scripts/build.sh"
bash "$root/scripts/with-display.sh" \
  ctest --test-dir "$build" --output-on-failure --timeout 300 -j 2

asan=${ZELTO_ASAN_DIR:-$root/build-asan}
cmake -S "$root" -B "$asan" -DCMAKE_BUILD_TYPE=Debug -DZELTO_PURE_ONLY=ON -DZELTO_SANITIZE=ON >/dev/null
cmake --build "$asan" -j "$(nproc)"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$asan" --output-on-failure --timeout 600 -j 2
