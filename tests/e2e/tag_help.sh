#!/usr/bin/env bash
# A person types a list into the real program: the closing tags come by
# themselves, Undo takes back only what zelto added; one key jumps to the
# partner of a tag, another selects the element; names are completed from
# lists taken with Enter or Tab.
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

# From the <ul> to its closing tag, into its name, and back.
keys ctrl+Home Right ctrl+shift+m
type_text "Z"
expect_text "<ul><li></li></Zul>
<p>Текст</p>"
keys ctrl+z
keys ctrl+shift+m
type_text "W"
expect_text "<Wul><li></li></ul>
<p>Текст</p>"
keys ctrl+z

# The element around the caret, then its parent; typing replaces it.
keys ctrl+Home Right Right Right Right Right ctrl+shift+a
type_text "Y"
expect_text "<ul>Y</ul>
<p>Текст</p>"
keys ctrl+z ctrl+Home Right ctrl+shift+a
type_text "Y"
expect_text "Y
<p>Текст</p>"

# An element's name taken with Enter, a reference with Tab.
keys ctrl+a Delete
type_text "<blockq"
keys Return
type_text ">&laq"
keys Tab
type_text "цитата&raq"
keys Tab
expect_text "<blockquote>&laquo;цитата&raquo;</blockquote>"
echo "e2e tag help: passed"
