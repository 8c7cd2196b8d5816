#!/usr/bin/env bash
# A person presses "таблица", picks a word processor's windows-1251 page in the
# real file chooser, and inserts its tables into the document.
source "$(dirname "$0")/lib.sh"

fixture="$(dirname "$0")/../table/fixtures/lo54-ru-cp1251-four-tables.htm"
cp "$fixture" "$WORK/tables.htm"

start_zelto
type_text "до таблиц"
keys Return
# "таблица" sits in the bottom bar, 189 px from the left, 2 px from its top.
click_in "$WINDOW" 226 $(( $(window_height "$WINDOW") - 21 ))
dialog=$(wait_for_new_window) || fail "the table dialog did not appear"
# "..." on the dialog's page, right of the path box.
click_in "$dialog" 517 66
chooser=$(wait_for_new_window "$dialog") || fail "the file chooser did not appear"
type_in_chooser "$chooser" "$WORK/tables.htm"
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -q "^$chooser$"' 10 \
  || fail "the file chooser did not close"
# "вставить" under the memo.
click_in "$dialog" 220 484
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -q "^$dialog$"' 10 \
  || fail "the table dialog did not close"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true

expected=$(printf 'до таблиц\n'; "$ZELTO_CONVERT" tables "$WORK/tables.htm" | tr -d '\r')
expect_text "$expected"
echo "e2e table import: passed"
