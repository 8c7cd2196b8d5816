# Shared by the benchmark scripts, sourced after `root` is set: where the bench programs and the
# generated pages are, the line that says what ran where, the private display, and, for the
# scripts that compare editors, zelto, geany and gedit run through bench/xmeasure.py.
script=$(basename "$0")
build=${ZELTO_BUILD_DIR:-$root/build}
data=${ZELTO_BENCH_DATA:-${TMPDIR:-/tmp}/zelto-bench-data}

# Stops the script unless each FILE is a built program.
need_built() {
  local f
  for f in "$@"; do
    [ -x "$f" ] || { echo "$script: no $f; build it first (bash scripts/build.sh)" >&2; exit 1; }
  done
}

# Prints the path of the bench program PATH (in the build folder), or stops the script when it is
# not built.
bench_program() {
  need_built "$build/$1"
  echo "$build/$1"
}

# Prints the path of bench/gen_html.py's page of MB MiB in $data, made first when it is missing
# or older than the generator.
bench_page() {
  local page=$data/page-$1mb.html
  mkdir -p "$data"
  if [ ! -s "$page" ] || [ "$root/bench/gen_html.py" -nt "$page" ]; then
    /usr/bin/python3 "$root/bench/gen_html.py" "$1" "$page.tmp" >&2 || return 1
    mv "$page.tmp" "$page" || return 1
  fi
  echo "$page"
}

# The zelto measured, the CPUs and the load: the first line of every report.
describe_run() {
  echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?'), $(nproc) CPUs," \
    "load average $(cut -d' ' -f1-3 /proc/loadavg)"
}

# Runs a bench program on a private display. GTK's overlay scroll bars show and fade for about a
# second after every jump of the view, repainting the editor at each frame: the toolkit's
# animation, not work of zelto's, yet it would count as busy. Off unless GTK_OVERLAY_SCROLLING
# is set already.
on_display() {
  GTK_OVERLAY_SCROLLING=${GTK_OVERLAY_SCROLLING-0} ZELTO_FORCE_XVFB=1 bash "$root/scripts/with-display.sh" "$@"
}

# Finds the zelto to measure (ZELTO_BIN overrides it) and checks the tools that run the editors.
need_editors() {
  zelto=${ZELTO_BIN:-$build/app/zelto}
  [ -x "$zelto" ] || { echo "$script: no $zelto; build it first (bash scripts/build.sh)" >&2; exit 1; }
  local tool
  for tool in xdotool Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "$script: $tool missing; run ZELTO_BENCH=1 bash scripts/setup.sh" >&2; exit 1; }
  done
}

# Prints what is compared, and when, then replaces the shell with the measurement:
# measure MODE [ARGS...] runs `xmeasure.py MODE ARGS...` against the three programs,
# and the NAME=COMMAND entries of the array `also` after zelto.
measure() {
  echo "zelto $(git -C "$root" describe --always --dirty 2>/dev/null || echo '?') ($zelto)," \
    "$(geany --version 2>/dev/null | head -1 || echo 'geany missing')," \
    "$(gedit --version 2>/dev/null | head -1 || echo 'gedit missing')"
  echo "$(date -u '+%F %T UTC'), $(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
  ZELTO_FORCE_XVFB=1 exec bash "$root/scripts/with-display.sh" \
    /usr/bin/python3 "$root/bench/xmeasure.py" "$@" \
    "zelto=$(printf %q "$zelto")" ${also[@]+"${also[@]}"} "geany=geany -i" "gedit=gedit --standalone"
}
