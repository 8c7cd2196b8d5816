# Shared by the benchmark scripts: finds the zelto to measure, checks the tools,
# and runs bench/xmeasure.py for zelto, geany and gedit on a private display.
# Sourced after `root` is set; `zelto` may be overridden with ZELTO_BIN.
zelto=${ZELTO_BIN:-$root/build/app/zelto}
script=$(basename "$0")
[ -x "$zelto" ] || { echo "$script: no $zelto; build it first (bash scripts/build.sh)" >&2; exit 1; }
for tool in xdotool Xvfb openbox; do
  command -v "$tool" >/dev/null || { echo "$script: $tool missing; run ZELTO_BENCH=1 bash scripts/setup.sh" >&2; exit 1; }
done

# Prints what is compared, and when, then replaces the shell with the measurement:
# measure MODE [ARGS...] runs `xmeasure.py MODE ARGS...` against the three programs.
measure() {
  echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?') ($zelto)," \
    "$(geany --version 2>/dev/null | head -1 || echo 'geany missing')," \
    "$(gedit --version 2>/dev/null | head -1 || echo 'gedit missing')"
  echo "$(date -u '+%F %T UTC'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  ZELTO_FORCE_XVFB=1 exec bash "$root/scripts/with-display.sh" \
    /usr/bin/python3 "$root/bench/xmeasure.py" "$@" \
    "zelto=$(printf %q "$zelto")" "geany=geany -i" "gedit=gedit --standalone"
}
