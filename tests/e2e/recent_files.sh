#!/usr/bin/env bash
# The pages opened stay in File, "Недавние файлы" from one run to the next;
# one that was deleted meanwhile is dropped, with a message, when chosen.
source "$(dirname "$0")/lib.sh"
export XDG_CONFIG_HOME=$WORK/config
list=$XDG_CONFIG_HOME/zelto/zelto.conf

# Chooses the n-th page of File, "Недавние файлы" with the keyboard: F10
# opens File with nothing chosen, the list is its third item.
choose_recent() {
  keys F10
  keys Down Down Down Right
  for _ in $(seq 2 "$1"); do keys Down; done
  keys Return
}

printf '<p>a</p>\n' > "$WORK/a.htm"
printf '<p>b</p>\n' > "$WORK/b.htm"
start_zelto "$WORK/a.htm"
stop_zelto
start_zelto "$WORK/b.htm"
stop_zelto

# A plain start: b.htm was the last one, a.htm before it.
start_zelto
choose_recent 2
wait_until '[ "$(editor_text)" = "<p>a</p>" ]' 10 || fail "the second page in the list did not open a.htm"
choose_recent 2
wait_until '[ "$(editor_text)" = "<p>b</p>" ]' 10 || fail "the list did not put a.htm first"
stop_zelto

# b.htm is deleted; choosing it says so and drops it.
rm "$WORK/b.htm"
start_zelto "$WORK/a.htm"
choose_recent 2
box=$(wait_for_new_window) || fail "no message for a deleted page"
keys Return
wait_ready "$WINDOW" || fail "zelto did not take the focus back"
expect_text "<p>a</p>"
stop_zelto
grep -q 'a\.htm' "$list" || fail "a.htm is not kept"
! grep -q 'b\.htm' "$list" || fail "b.htm was not dropped"

# ... and it stays dropped after a restart: the list's first page opens.
start_zelto
choose_recent 1
wait_until '[ "$(editor_text)" = "<p>a</p>" ]' 10 || fail "the kept page did not open after a restart"
echo "e2e recent files: passed"
