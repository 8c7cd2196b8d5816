#!/usr/bin/env bash
# Typing on a 1 MiB page with the preview pane closed, then open: the longest event while typing,
# how long after the last key the pane shows it, and the memory the pane adds.
#
#   bash bench/preview/typing.sh [SECONDS]     (needs build/bench/preview/pane_typing_bench; ZELTO_BUILD_DIR)
#
# The page is bench/gen_html.py's 1 MiB one (kept in $ZELTO_BENCH_DATA). The settings go to a
# folder of the run's own, so that the pane starts hidden.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common.sh"
bench=$(bench_program bench/preview/pane_typing_bench)
page=$(bench_page 1)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
describe_run
echo "== $page: $(stat -c %s "$page") bytes"
XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run on_display "$bench" "$page" "${1:-20}"
