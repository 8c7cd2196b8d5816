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
size=${1:-100}
runs=${2:-3}
bench=${ZELTO_BUILD_DIR:-$root/build}/bench/table/table_dialog_bench
[ -x "$bench" ] || { echo "dialog.sh: no $bench; build it first (bash scripts/build.sh)" >&2; exit 1; }
file=${TMPDIR:-/tmp}/zelto-long-cell-$size.htm
[ -s "$file" ] || python3 "$root/bench/table/gen_long_cell.py" "$size" "$file"
echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?'), $(nproc) CPUs," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg); $file: $(stat -c %s "$file") bytes"
ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" "$bench" "$file" "$runs"
