#!/usr/bin/env bash
# check_desktop.sh USR: the installed desktop entry passes desktop-file-validate
# with no error and no warning (hints are suggestions and pass).
set -euo pipefail
usr=$1
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate not installed"; exit 77; }
out=$(desktop-file-validate "$usr/share/applications/zelto.desktop" 2>&1) || { echo "$out"; exit 1; }
echo "$out"
! grep -Eq '(error|warning):' <<<"$out"
