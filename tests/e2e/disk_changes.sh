#!/usr/bin/env bash
# Another program changes the page open in zelto while the person works in
# another window; coming back to zelto reads it again (clean text, and one
# Undo brings the old text back) or asks (edited text, both answers). A Save
# over a change made meanwhile asks first.
source "$(dirname "$0")/lib.sh"
command -v xmessage >/dev/null || exit 77
export XDG_CONFIG_HOME=$WORK/config

OTHER_PID=
# The person turns to another program's window, and back to zelto.
away_and_back() {
  xmessage -title "another program" "another program" 2>/dev/null &
  OTHER_PID=$!
  local other
  wait_until 'xdotool search --onlyvisible --pid "$OTHER_PID" --name "another program"' 10 ||
    fail "the other program's window did not appear"
  other=$(xdotool search --onlyvisible --pid "$OTHER_PID" --name "another program" | head -n 1)
  xdotool windowactivate --sync "$other" 2>/dev/null || xdotool windowfocus --sync "$other"
  wait_ready "$other" || fail "the other program did not take the focus"
  "$@"  # what happens meanwhile
  kill "$OTHER_PID" 2>/dev/null || true
  wait "$OTHER_PID" 2>/dev/null || true
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null || xdotool windowfocus --sync "$WINDOW"
}

they_write() { printf '%s\n' "$1" > "$WORK/page.htm"; }

# The editor's text, once it is `want`.
wait_text() {
  WANT=$1
  wait_until '[ "$(editor_text)" = "$WANT" ]' 10 || fail "text is [$(editor_text)], expected [$1]"
}

printf '<p>ours</p>\n' > "$WORK/page.htm"
start_zelto "$WORK/page.htm"
expect_text "<p>ours</p>"

# Clean text: read again without a question; one Undo shows the old text.
away_and_back they_write "<p>theirs</p>"
wait_ready "$WINDOW" || fail "zelto did not take the focus back"
wait_text "<p>theirs</p>"
keys ctrl+z
expect_text "<p>ours</p>"
keys ctrl+shift+z
expect_text "<p>theirs</p>"

# Edited text, answered "Да": the file's text replaces the edits.
keys ctrl+End
type_text " mine"
away_and_back they_write "<p>third</p>"
box=$(wait_for_new_window) || fail "no question about the changed file"
keys Return
wait_ready "$WINDOW" || fail "zelto did not take the focus back"
wait_text "<p>third</p>"
# ... and Undo brings the edits back.
keys ctrl+z
expect_text "<p>theirs</p> mine"

# Edited text, answered "Нет": the edits stay, and Save writes them without asking.
away_and_back they_write "<p>fourth</p>"
box=$(wait_for_new_window) || fail "no question about the changed file"
keys Tab space
wait_ready "$WINDOW" || fail "zelto did not take the focus back"
expect_text "<p>theirs</p> mine"
keys ctrl+s
wait_until 'grep -q mine "$WORK/page.htm"' 10 || fail "Save did not write the kept text"
printf '<p>theirs</p> mine\n' | cmp - "$WORK/page.htm" || fail "the saved bytes differ"

# A change while zelto stays active: Save asks; "Нет" leaves their file.
keys ctrl+End
type_text "!"
they_write "<p>fifth</p>"
keys ctrl+s
box=$(wait_for_new_window) || fail "Save over a changed file did not ask"
keys Tab space
wait_ready "$WINDOW" || fail "zelto did not take the focus back"
printf '<p>fifth</p>\n' | cmp - "$WORK/page.htm" || fail "Save wrote over the change after \"Нет\""
# Asked again, "Да" writes.
keys ctrl+s
box=$(wait_for_new_window) || fail "the second Save did not ask"
keys Return
wait_until 'grep -q mine "$WORK/page.htm"' 10 || fail "Save did not write after \"Да\""
printf '<p>theirs</p> mine!\n' | cmp - "$WORK/page.htm" || fail "the saved bytes differ"
echo "e2e changes on disk: passed"
