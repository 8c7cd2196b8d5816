#!/usr/bin/env bash
# `zelto page-1251.htm`: the windows-1251 page is shown as Russian text (other
# programs get it from the clipboard as UTF-8), and a Russian word typed at
# its end is saved in windows-1251, every other byte as it was.
source "$(dirname "$0")/lib.sh"

# "<p>Привет, мир</p>" and "Вторая строка" in windows-1251, declared so.
printf '<meta charset="windows-1251">\n<p>\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0</p>\n\xc2\xf2\xee\xf0\xe0\xff \xf1\xf2\xf0\xee\xea\xe0\n' \
  > "$WORK/page-1251.htm"
cp "$WORK/page-1251.htm" "$WORK/original.htm"

start_zelto "$WORK/page-1251.htm"
expect_text '<meta charset="windows-1251">
<p>Привет, мир</p>
Вторая строка'
touch -d '2000-01-01' "$WORK/page-1251.htm"
keys ctrl+End
type_text " слово"
keys ctrl+s
wait_until '[ "$(stat -c %Y "$WORK/page-1251.htm")" -gt 946684800 ]' 10 || fail "Ctrl+S did not write the opened file"
# The original bytes but for the last line end, then " слово" in windows-1251.
{ head -c -1 "$WORK/original.htm"; printf ' \xf1\xeb\xee\xe2\xee\n'; } | cmp - "$WORK/page-1251.htm" \
  || fail "the saved bytes are $(od -c "$WORK/page-1251.htm" | tail -n 3)"
echo "e2e open/save windows-1251 as text: passed"
