#!/usr/bin/env bash
# A person opens a saved page and presses F12: the page shows beside the
# editor from a private copy that marks each element's line, and the copy
# follows what is typed while the page's own file stays as saved; the editor
# keeps the keys. The next start shows the pane again; F12 hides it for good.
source "$(dirname "$0")/lib.sh"

export XDG_RUNTIME_DIR=$WORK/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
site="$WORK/мой сайт"
mkdir "$site"
page='<html><head><title>t</title></head><body><p>раз</p></body></html>'
printf '%s\n' "$page" > "$site/page.htm"
start_zelto "$site/page.htm"
wait_until '[ "$(editor_text)" = "$page" ]' 10 || fail "the page did not open"
copy="$XDG_RUNTIME_DIR/zelto/preview-$ZELTO_PID.html"
[ ! -e "$copy" ] || fail "a copy was written before the pane was shown"

keys F12
wait_until '[ -s "$copy" ]' 30 || fail "F12 showed no copy of the page"
grep -q '<p data-zelto-line="1">раз</p>' "$copy" || fail "the copy marks no lines: $(cat "$copy")"
keys ctrl+End Return
type_text "<p>два</p>"
wait_until 'grep -q "<p data-zelto-line=\"2\">два</p>" "$copy"' 15 || fail "the copy did not follow the typing"
expect_text "$page
<p>два</p>"
printf '%s\n' "$page" | cmp - "$site/page.htm" || fail "the page's own file was written"
# Undone back to the saved text, the window closes without a question.
keys ctrl+z ctrl+z ctrl+z
expect_text "$page"
keys alt+x
wait_until '! kill -0 "$ZELTO_PID"' 10 || fail "zelto did not end"

start_zelto "$site/page.htm"
copy="$XDG_RUNTIME_DIR/zelto/preview-$ZELTO_PID.html"
wait_until '[ -s "$copy" ]' 30 || fail "the pane left shown did not come back at the next start"
wait_until '[ "$(editor_text)" = "$page" ]' 10 || fail "the page did not open"
keys F12 alt+x
wait_until '! kill -0 "$ZELTO_PID"' 10 || fail "zelto did not end"
start_zelto "$site/page.htm"
copy="$XDG_RUNTIME_DIR/zelto/preview-$ZELTO_PID.html"
wait_until '[ "$(editor_text)" = "$page" ]' 10 || fail "the page did not open"
[ ! -e "$copy" ] || fail "the pane hidden with F12 came back at the next start"
echo "e2e side preview: passed"
