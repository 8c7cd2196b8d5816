#!/usr/bin/env bash
# A person types a sentence, selects its last word, presses Ctrl+K, types an
# address and Enter, and goes on typing behind the link; two Undos (the typing,
# the link) bring the sentence back. Then the same at full speed: the keys typed
# right after Enter go behind the link, not into it.
source "$(dirname "$0")/lib.sh"

start_zelto
type_text "Привет мир"
keys ctrl+shift+Left
keys ctrl+k
dialog=$(wait_for_new_window) || fail "the link dialog did not appear"
wait_until '[ "$(xdotool getactivewindow)" = "$dialog" ]' 10 || fail "the link dialog did not take the focus"
# The address field has the focus.
type_text "example.org"
keys Return
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -q "^$dialog$"' 10 \
  || fail "the link dialog did not close"
wait_until '[ "$(xdotool getactivewindow)" = "$WINDOW" ]' 10 || fail "the main window did not get the focus back"
type_text "!"
expect_text 'Привет <a href="https://example.org">мир</a>!'
keys End ctrl+z ctrl+z
expect_text "Привет мир"

keys End ctrl+shift+Left ctrl+k
dialog=$(wait_for_new_window) || fail "the link dialog did not appear again"
wait_until '[ "$(xdotool getactivewindow)" = "$dialog" ]' 10 || fail "the link dialog did not take the focus again"
type_text "example.org"
# Enter and the next keys at once, as a fast typist gives them.
xdotool key --clearmodifiers --delay 15 Return x shift+q space
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -q "^$dialog$"' 10 \
  || fail "the link dialog did not close"
wait_until '[ "$(xdotool getactivewindow)" = "$WINDOW" ]' 10 || fail "the main window did not get the focus back"
expect_text 'Привет <a href="https://example.org">мир</a>xQ '
echo "e2e link dialog: passed"
