#!/usr/bin/env bash
# Sets up, builds and starts the editor. Arguments go to zelto.
# Only the editor itself is built (not the tests and benchmarks), and the build
# tree is configured only when it is new: cmake configures again by itself
# when a CMakeLists.txt changed. Nothing changed, the window shows in seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTO_BUILD_DIR:-$root/build}
bash "$root/scripts/setup.sh"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" -j "$(nproc)" --target zelto
exec "$build/app/zelto" "$@"
