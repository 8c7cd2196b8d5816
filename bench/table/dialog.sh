#!/usr/bin/env bash
# The table dialog on an HTML file whose table has one huge cell on one line.
#
#   bash bench/table/dialog.sh [SIZE_MB] [RUNS]     (defaults: 100 MiB, 3 runs)
#
# Writes the file with gen_long_cell.py (kept in $TMPDIR for the next run), then times the
# dialog's steps on it under a private Xvfb with openbox: see the top of dialog_bench.cpp.
# Needs build/bench/table/table_dialog_bench (bash scripts/build.sh); ZELTO_BUILD_DIR picks
# another build folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/bench/common.sh"
size=${1:-100}
runs=${2:-3}
bench=$(bench_program bench/table/table_dialog_bench)
file=${TMPDIR:-/tmp}/zelto-long-cell-$size.htm
[ -s "$file" ] || python3 "$root/bench/table/gen_long_cell.py" "$size" "$file"
echo "$(describe_run); $file: $(stat -c %s "$file") bytes"
ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" "$bench" "$file" "$runs"
