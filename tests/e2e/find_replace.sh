#!/usr/bin/env bash
# A person types three lines, finds a word in any case with Ctrl+F and Enter
# twice, closes the bar with Escape and types over the match; replaces the
# rest with Ctrl+H and Ctrl+Alt+Enter; goes to line 3 with Ctrl+L and types
# there. The page is read back through the clipboard after each step.
source "$(dirname "$0")/lib.sh"

start_zelto
type_text "a кот"
keys Return
type_text "b Кот"
keys Return
type_text "c КОТ"
keys ctrl+Home

keys ctrl+f
type_text "кот"
keys Return Return Escape
type_text "Y"
expect_text "a кот
b Кот
c Y"

keys ctrl+h
type_text "кот"
keys Tab
type_text "пёс"
keys ctrl+alt+Return Escape
expect_text "a пёс
b пёс
c Y"

keys ctrl+z
expect_text "a кот
b Кот
c Y"

keys ctrl+Home ctrl+l
dialog=$(wait_for_new_window) || fail "Ctrl+L asked for no line"
type_text "3"
keys Return
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -qv "^$WINDOW$"' 10 \
  || fail "the go-to-line prompt did not close"
type_text "@"
expect_text "a кот
b Кот
@c Y"
echo "e2e find and replace: passed"
