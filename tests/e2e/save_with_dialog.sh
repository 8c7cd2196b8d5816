#!/usr/bin/env bash
# A person types a page, presses Ctrl+S, types a name without an extension in
# the real file chooser, and finds the text in NAME.htm.
source "$(dirname "$0")/lib.sh"

start_zelto
type_text "<p>текст</p>"
keys Return
type_text "вторая"
keys ctrl+s
dialog=$(wait_for_new_window) || fail "no save dialog appeared"
type_in_chooser "$dialog" "$WORK/page"
wait_until '[ -s "$WORK/page.htm" ]' 10 || fail "page.htm was not written"
[ ! -e "$WORK/page" ] || fail "the name without extension was written"
printf '<p>текст</p>\nвторая\n' | cmp - "$WORK/page.htm" || fail "page.htm holds other bytes"
echo "e2e save with dialog: passed"
