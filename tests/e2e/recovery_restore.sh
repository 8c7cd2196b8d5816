#!/usr/bin/env bash
# Nothing typed is lost to a kill: an unnamed page and a windows-1251 page are
# typed into, both zeltos are killed with SIGKILL, and the next start offers
# both texts; each is restored (Enter), saved, and its file holds the bytes
# typed, in the page's encoding. A copy of a zelto still running is not offered.
source "$(dirname "$0")/lib.sh"

copies=$XDG_STATE_HOME/zelto/recovery
# The copy of process $1 once it holds the bytes $2 (a grep pattern, bytes as they are).
copy_holds() { LC_ALL=C grep -qa "$2" "$copies"/copy-"$1"-* 2>/dev/null; }

# "Привет" in windows-1251, CR LF line ends.
printf '\xcf\xf0\xe8\xe2\xe5\xf2\r\n' > "$WORK/page.htm"

start_zelto
first_pid=$ZELTO_PID
trap 'kill -9 "$first_pid" 2>/dev/null || true; stop_zelto; rm -rf "$WORK"' EXIT
type_text "hello"
keys Return
type_text "world"
wait_until 'copy_holds "$first_pid" world' 30 || fail "no recovery copy of the unnamed page"
[ "$(stat -c %a "$copies" "$copies"/copy-"$first_pid"-*)" = "$(printf '700\n600')" ] \
  || fail "the copies are not private: $(ls -la "$copies")"

# The second zelto starts while the first runs: the first one's copy is its
# own. Were it offered, the keys below would go to the question, not the page.
start_zelto "$WORK/page.htm"
second_pid=$ZELTO_PID
! xdotool search --all --onlyvisible --pid "$second_pid" --name '^Восстановление$' >/dev/null \
  || fail "the copy of a running zelto was offered"
keys ctrl+End
type_text ", мир"
wait_until 'copy_holds "$second_pid" $'"'"'\xec\xe8\xf0'"'" 30 || fail "no recovery copy of the windows-1251 page"
kill -9 "$first_pid" "$second_pid"
wait "$first_pid" "$second_pid" 2>/dev/null || true
ZELTO_PID=
cmp <(printf '\xcf\xf0\xe8\xe2\xe5\xf2\r\n') "$WORK/page.htm" || fail "the page changed without a save"

# The latest first: the windows-1251 page.
start_zelto
dialog=$(wait_for_new_window) || fail "the left texts were not offered"
[ "$(xdotool getwindowname "$dialog")" = "Восстановление" ] || fail "another window: $(xdotool getwindowname "$dialog")"
keys Return
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -qvx "$WINDOW"' 10 \
  || fail "the question did not close"
wait_ready "$WINDOW" || fail "the main window did not take the focus back"
expect_text "Привет, мир"
keys ctrl+s
wait_until 'cmp -s <(printf "\xcf\xf0\xe8\xe2\xe5\xf2, \xec\xe8\xf0\r\n") "$WORK/page.htm"' 10 \
  || fail "the saved page holds $(od -c "$WORK/page.htm")"
# Saved: its copy goes; the unnamed page's stays.
wait_until '[ "$(ls "$copies" | wc -l)" = 1 ]' 10 || fail "left in the folder: $(ls "$copies")"
stop_zelto

start_zelto
dialog=$(wait_for_new_window) || fail "the unnamed text was not offered"
keys Return
wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -qvx "$WINDOW"' 10 \
  || fail "the question did not close"
wait_ready "$WINDOW" || fail "the main window did not take the focus back"
expect_text "hello
world"
keys ctrl+s
dialog=$(wait_for_new_window) || fail "no save dialog appeared"
type_in_chooser "$dialog" "$WORK/unnamed.htm"
wait_until '[ -s "$WORK/unnamed.htm" ]' 10 || fail "unnamed.htm was not written"
printf 'hello\nworld\n' | cmp - "$WORK/unnamed.htm" || fail "unnamed.htm holds $(od -c "$WORK/unnamed.htm")"
wait_until '[ -z "$(ls "$copies")" ]' 10 || fail "left in the folder: $(ls "$copies")"
echo "e2e recovery after a kill: passed"
