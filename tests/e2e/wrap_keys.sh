#!/usr/bin/env bash
# A person types Cyrillic text, selects it, presses F2 (bold selection) and
# Alt+1 (paragraph around the line), and reads the text back.
source "$(dirname "$0")/lib.sh"

start_zelto
type_text "Привет мир"
keys shift+Home F2
expect_text "<b>Привет мир</b>"

keys End Return
type_text "вторая строка"
keys alt+1
type_text "!"
expect_text "<b>Привет мир</b>
<p>вторая строка!</p>"

# Typing goes between the tags of an empty pair.
keys ctrl+End Return F7
type_text "курсив"
expect_text "<b>Привет мир</b>
<p>вторая строка!</p>
<i>курсив</i>"
echo "e2e wrap keys: passed"
