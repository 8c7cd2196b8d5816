#!/usr/bin/env bash
# Runs the real zelto-convert: `tables FILE` and `tables -` write what the
# dialog would show; an unreadable file exits 1 with one line on stderr.
# Usage: convert_tables_test.sh ZELTO_CONVERT TESTS_DIR
set -uo pipefail
bin=$1
dir=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

for fixture in "$dir"/fixtures/*.htm*; do
  name=$(basename "$fixture")
  "$bin" tables "$fixture" >"$tmp/out" 2>"$tmp/err" || fail "$name: exit $?"
  cmp -s "$tmp/out" "$dir/cases/$name.expected" || fail "$name: output differs"
  [ -s "$tmp/err" ] && fail "$name: wrote to stderr"
done

fixture="$dir/fixtures/lo54-ru-cp1251-four-tables.htm"
"$bin" tables - <"$fixture" >"$tmp/out" || fail "stdin: exit $?"
cmp -s "$tmp/out" "$dir/cases/lo54-ru-cp1251-four-tables.htm.expected" || fail "stdin: output differs"

printf '<p>no table</p>' | "$bin" tables - >"$tmp/out"
status=$?
[ $status -eq 0 ] || fail "no table: exit $status"
[ -s "$tmp/out" ] && fail "no table: output not empty"

missing="$tmp/missing file.htm"
"$bin" tables "$missing" >"$tmp/out" 2>"$tmp/err"
status=$?
[ $status -eq 1 ] || fail "missing file: exit $status, want 1"
expected="zelto-convert: Unable to open file \"$missing\": No such file or directory"
[ "$(cat "$tmp/err")" = "$expected" ] || fail "missing file: stderr '$(cat "$tmp/err")'"
[ "$(wc -l <"$tmp/err")" -eq 1 ] || fail "missing file: not one line on stderr"
[ -s "$tmp/out" ] && fail "missing file: wrote to stdout"

"$bin" tables "$tmp" >/dev/null 2>"$tmp/err"
status=$?
[ $status -eq 1 ] || fail "folder: exit $status, want 1"
grep -q "Is a directory" "$tmp/err" || fail "folder: stderr '$(cat "$tmp/err")'"

"$bin" --help | grep -q "tables FILE" || fail "--help does not list tables"
"$bin" tables --help | grep -q "Usage: zelto-convert tables FILE" || fail "tables --help"
"$bin" tables >/dev/null 2>&1
status=$?
[ $status -eq 2 ] || fail "no FILE: exit $status, want 2"

if [ $failures -ne 0 ]; then
  echo "$failures failed" >&2
  exit 1
fi
echo "zelto-convert tables: all checks passed"
