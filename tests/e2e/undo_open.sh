#!/usr/bin/env bash
# A person types a draft, opens a file over it through the real chooser, takes
# the Open back with Ctrl+Z and presses Ctrl+S: the draft has no name, so the
# save dialog asks for one, and the opened file stays as it was.
source "$(dirname "$0")/lib.sh"

printf '<p>чужой</p>\r\n' > "$WORK/other.htm"
cp "$WORK/other.htm" "$WORK/original.htm"
touch -d '2000-01-01' "$WORK/other.htm"
untouched=$(stat -c %Y "$WORK/other.htm")

start_zelto
type_text "черновик"
keys ctrl+o
dialog=$(wait_for_new_window) || fail "no open dialog appeared"
type_in_chooser "$dialog" "$WORK/other.htm"
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -qv "^$WINDOW$"' 10 \
  || fail "the open dialog did not close"
expect_text "<p>чужой</p>"
keys ctrl+z
expect_text "черновик"
keys ctrl+s
dialog=$(wait_for_new_window) || fail "Ctrl+S asked for no name"
type_in_chooser "$dialog" "$WORK/draft"
wait_until '[ -s "$WORK/draft.htm" ]' 10 || fail "draft.htm was not written"
printf 'черновик\n' | cmp - "$WORK/draft.htm" || fail "draft.htm holds other bytes"
cmp "$WORK/original.htm" "$WORK/other.htm" || fail "the opened file was overwritten"
[ "$(stat -c %Y "$WORK/other.htm")" = "$untouched" ] || fail "the opened file was written"
echo "e2e undo of an open: passed"
