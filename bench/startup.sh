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
zelto=${ZELTO_BIN:-$root/build/app/zelto}
[ -x "$zelto" ] || { echo "startup.sh: no $zelto; build it first (bash scripts/build.sh)" >&2; exit 1; }
for tool in xdotool Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "startup.sh: $tool missing; run ZELTO_BENCH=1 bash scripts/setup.sh" >&2; exit 1; }
done

echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?') ($zelto)," \
  "$(geany --version 2>/dev/null | head -1 || echo 'geany missing')," \
  "$(gedit --version 2>/dev/null | head -1 || echo 'gedit missing')"
echo "$(date -u '+%F %T UTC'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
ZELTO_FORCE_XVFB=1 exec bash "$root/scripts/with-display.sh" \
  /usr/bin/python3 "$root/bench/xmeasure.py" startup --runs "$runs" "$@" \
  "zelto=$(printf %q "$zelto")" "geany=geany -i" "gedit=gedit --standalone"
