#!/usr/bin/env bash
# Start-up of zelto beside geany and gedit, in the same run, on a private Xvfb with openbox.
#
#   bash bench/startup.sh [RUNS] [-v]      (RUNS defaults to 7; ZELTO_BIN overrides build/app/zelto)
#
# For each program: the time from just before it is started to its top-level window being
# mapped (seen as a MapNotify event of a window whose _NET_WM_PID is the started process), the
# time until it then stops using CPU ("idle"), and its peak resident memory (VmHWM). Median, min
# and max of RUNS runs taken round-robin, after one untimed start each; then zelto/geany and
# zelto/gedit. Each program has a fresh HOME of its own, no session bus and GSettings in memory;
# geany runs with -i and gedit with --standalone so neither hands off to another instance.
# Every program is killed after it is measured. The details are in bench/xmeasure.py.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=7
if [[ ${1:-} =~ ^[0-9]+$ ]]; then runs=$1; shift; fi
source "$root/bench/common.sh"
need_editors

measure startup --runs "$runs" "$@"
