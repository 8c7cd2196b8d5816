#!/usr/bin/env bash
# Sets up, builds and starts the editor. Arguments go to zelto.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
bash "$root/scripts/build.sh"
exec "${ZELTO_BUILD_DIR:-$root/build}/app/zelto" "$@"
