#!/usr/bin/env bash
# The browser engine's first start, part by part, on the 1 MiB page: how long each part blocks the
# window and the longest event it leaves behind.
#
#   bash bench/preview/engine_start.sh     (needs build/bench/preview/engine_start_bench; ZELTO_BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common.sh"
bench=$(bench_program bench/preview/engine_start_bench)
page=$(bench_page 1)
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -m 700 "$home/run"
describe_run
echo "== $page: $(stat -c %s "$page") bytes"
XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run on_display "$bench" "$page"
