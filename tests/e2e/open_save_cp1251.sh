#!/usr/bin/env bash
# A windows-1251 page with CR LF line ends is opened through the real file
# chooser and saved back (Ctrl+S writes to the opened file): same bytes.
source "$(dirname "$0")/lib.sh"

# "Привет, мир" and "<b>Жирный</b>" in windows-1251, CR LF line ends, a NUL.
printf '\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0\r\n<b>\xc6\xe8\xf0\xed\xfb\xe9</b>\r\n\x00\r\n' > "$WORK/old.htm"
cp "$WORK/old.htm" "$WORK/original.htm"

start_zelto
keys ctrl+o
dialog=$(wait_for_new_window) || fail "no open dialog appeared"
type_in_chooser "$dialog" "$WORK/old.htm"
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -qv "^$WINDOW$"' 10 \
  || fail "the open dialog did not close"
touch -d '2000-01-01' "$WORK/old.htm"
keys ctrl+s
wait_until '[ "$(stat -c %Y "$WORK/old.htm")" -gt 946684800 ]' 10 || fail "Ctrl+S did not write the opened file"
cmp "$WORK/original.htm" "$WORK/old.htm" || fail "the bytes changed on the way"
echo "e2e open/save windows-1251: passed"
