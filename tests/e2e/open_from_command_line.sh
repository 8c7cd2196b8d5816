#!/usr/bin/env bash
# `zelto FILE` opens FILE at start; a missing FILE gives the open error over an
# empty document.
source "$(dirname "$0")/lib.sh"

printf '<p>строка</p>\r\nвторая\r\n' > "$WORK/page.htm"
start_zelto "$WORK/page.htm"
expect_text "<p>строка</p>
вторая"
# Save writes to the opened file, keeping its CR LF line ends.
touch -d '2000-01-01' "$WORK/page.htm"
keys End
type_text "!"
keys ctrl+s
wait_until '[ "$(stat -c %Y "$WORK/page.htm")" -gt 946684800 ]' 10 || fail "Ctrl+S did not write the opened file"
printf '<p>строка</p>!\r\nвторая\r\n' | cmp - "$WORK/page.htm" || fail "the saved bytes differ"
stop_zelto

start_zelto "$WORK/missing.htm"
box=$(wait_for_new_window) || fail "no error box for a missing file"
xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name '.' >/dev/null
keys Return
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -q "^$box$"' 10 \
  || fail "the error box did not close"
wait_ready "$WINDOW" || fail "the main window did not take the focus back"
# The document is empty: what is typed is all there is.
type_text "x"
expect_text "x"
echo "e2e open from the command line: passed"
