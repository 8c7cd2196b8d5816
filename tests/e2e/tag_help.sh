#!/usr/bin/env bash
# A person types a list into the real program: the closing tags come by
# themselves, Undo takes back only what zelto added.
source "$(dirname "$0")/lib.sh"

start_zelto
type_text "<ul><li>пункт"
expect_text "<ul><li>пункт</li></ul>"

# The typing goes first, then only the closing tag; the typed ">" stays.
keys ctrl+z
expect_text "<ul><li></li></ul>"
keys ctrl+z
expect_text "<ul><li></ul>"
keys ctrl+shift+z ctrl+End
type_text "
<p>Текст</p>"
expect_text "<ul><li></li></ul>
<p>Текст</p>"
echo "e2e tag help: passed"
