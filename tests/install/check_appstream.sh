#!/usr/bin/env bash
# check_appstream.sh USR: the installed AppStream file is valid by itself and
# together with the tree it lies in (its launchable desktop entry is there).
# Warnings fail; notes (I:) pass. No network: URLs are not fetched.
set -euo pipefail
usr=$1
command -v appstreamcli >/dev/null || { echo "appstreamcli not installed"; exit 77; }
appstreamcli validate --no-net --explain "$usr"/share/metainfo/*.metainfo.xml
appstreamcli validate-tree --no-net --explain "$usr"
