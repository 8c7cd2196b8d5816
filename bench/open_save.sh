#!/usr/bin/env bash
# Open and save of big HTML files in zelto beside geany and gedit, in the same run, on a
# private Xvfb with openbox.
#
#   bash bench/open_save.sh [RUNS] [-v]     (RUNS defaults to 3)
#   ZELTO_BENCH_SIZES="10 50"  sizes in MiB      ZELTO_BENCH_DATA  where the files are kept
#   ZELTO_BIN                  zelto to measure (build/app/zelto)
#
# The files come from bench/gen_html.py: UTF-8 HTML with Russian text, mostly short lines, a
# long line (2,000-12,000 characters) every 300 lines or so; made once and kept. Each comes
# also converted to windows-1251 (page-NNmb-1251.html, undeclared: zelto finds the code page
# by its letters), measured beside it.
#
# Open: the clock starts just before `PROGRAM FILE` is started and stops when the program has
# finished its work: its window is mapped and after that its threads together use under 20 % of
# a core for 500 ms; the time taken is the end of the last busy 10 ms sample, not the quiet wait.
# This is the same test for all three and needs nothing from inside them; it counts the work a
# program puts off until after the text is first shown (gedit reads and colours in idle
# callbacks) and ignores the blinking caret. A "window ms" column shows when the window appeared.
# Whether the file was loaded at all is checked by the bytes the process read (/proc/PID/io); a
# program that did not read the whole file gets "n/a", not a time.
# Save: the window is activated, Ctrl+Home and "x" are typed (so no program can skip writing an
# unchanged file) and, once the program is idle again, Ctrl+S is pressed through XTEST; the clock
# runs until the file has changed (mtime or inode) and has its full new size. The saved file must
# then be the original with an "x" in front, which also shows that the whole text was in the
# editor; otherwise "n/a" with the reason.
# Memory: VmHWM (peak resident set) after open and after save. zelto runs a second time
# without its spelling dictionaries ("zelto-no-dict"), which geany does not load.
# Medians (min-max) of RUNS runs, taken round-robin, after one untimed start of each program.
# Each program has a fresh HOME of its own, no session bus and GSettings in memory; geany runs
# with -i and gedit with --standalone. Programs are killed after each run. Expect about 15
# minutes with the defaults: gedit alone takes over a minute to open 50 MiB.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=3
if [[ ${1:-} =~ ^[0-9]+$ ]]; then runs=$1; shift; fi
source "$root/bench/common.sh"
need_editors

files=()
for mb in ${ZELTO_BENCH_SIZES:-10 50}; do
  f=$(bench_page "$mb")
  f1251=$data/page-${mb}mb-1251.html
  if [ ! -s "$f1251" ] || [ "$f" -nt "$f1251" ]; then
    /usr/bin/python3 -c 'import sys; open(sys.argv[2], "wb").write(open(sys.argv[1], encoding="utf-8").read().encode("cp1251", "xmlcharrefreplace"))' \
      "$f" "$f1251.tmp" && mv "$f1251.tmp" "$f1251"
  fi
  files+=(--file "$f" --file "$f1251")
done

# The same zelto with no dictionaries (DICPATH an empty folder): the Russian one, loaded
# as the page's words are checked, is some 17 MiB of its memory, a feature geany lacks.
no_dictionaries=$data/no-dictionaries
mkdir -p "$no_dictionaries"
also=("zelto-no-dict=env DICPATH=$(printf %q "$no_dictionaries") $(printf %q "$zelto")")
measure open-save --runs "$runs" "${files[@]}" "$@"
