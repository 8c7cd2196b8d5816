#!/usr/bin/env bash
# Typing 200 characters of markup at the end and in the middle of the 50 MiB page, with tag help
# off and on: per key, the median and longest time it and the events it caused took.
#
#   bash bench/tags/typing.sh     (needs build/bench/tags/tag_typing_bench; ZELTO_BUILD_DIR)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common.sh"
bench=$(bench_program bench/tags/tag_typing_bench)
page=$(bench_page 50)
describe_run
echo "== $page: $(stat -c %s "$page") bytes"
on_display "$bench" "$page"
