#!/usr/bin/env bash
# stage.sh CMAKE BUILD_DIR STAGE: installs the build into STAGE as a package
# build would (prefix /usr, DESTDIR=STAGE), from scratch.
set -euo pipefail
cmake=$1 build=$2 stage=$3
rm -rf "$stage"
DESTDIR=$stage "$cmake" --install "$build" --prefix /usr
