#!/usr/bin/env bash
# A person opens the code dialog from the bottom bar's "код", types Pascal,
# presses "start" and "Вставить", and finds the HTML in the document.
source "$(dirname "$0")/lib.sh"

start_zelto
# "код" sits in the bottom bar right of "таблица", 264 px from the left.
click_in "$WINDOW" 294 $(( $(window_height "$WINDOW") - 21 ))
dialog=$(wait_for_new_window) || fail "the code dialog did not appear"
# The dialog's editor has the focus.
type_text "begin"
keys Return
type_text "  if a<b then x := 'Ура';"
keys Return
type_text "end."
click_in "$dialog" 229 20   # start
click_in "$dialog" 515 20   # Вставить
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -q "^$dialog$"' 10 \
  || fail "the code dialog did not close"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true

expected=$(printf "begin\n  if a<b then x := 'Ура';\nend.\n" | "$ZELTO_CONVERT" code --lang pascal -)
expect_text "$expected"
echo "e2e code dialog: passed"
