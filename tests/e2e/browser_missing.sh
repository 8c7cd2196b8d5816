#!/usr/bin/env bash
# F9 when no web browser starts: its program is gone, or the desktop has none
# at all. A message says so, whatever the launcher would have printed, nothing
# is printed on standard error, and zelto goes on.
source "$(dirname "$0")/lib.sh"

private_desktop
# An HTML program that works stands by: it is no browser and must not be used.
printf '#!/bin/sh\ntouch "%s"\n' "$WORK/editor-ran" > "$WORK/editor"
chmod +x "$WORK/editor"
desktop_entry zelto-test-editor "$WORK/editor" "text/html;x-scheme-handler/file;"
desktop_entry zelto-test-gone "$WORK/no-such-browser" "x-scheme-handler/http;x-scheme-handler/https;"
export ZELTO_STDERR=$WORK/stderr

for desktop in gone none; do
  defaults="text/html=zelto-test-editor.desktop\nx-scheme-handler/file=zelto-test-editor.desktop\n"
  if [ "$desktop" = gone ]; then
    defaults+="x-scheme-handler/http=zelto-test-gone.desktop\nx-scheme-handler/https=zelto-test-gone.desktop\n"
  else
    rm "$APPS/zelto-test-gone.desktop"
  fi
  printf "[Default Applications]\n$defaults" > "$XDG_CONFIG_HOME/mimeapps.list"

  forget_recovery_copies
  start_zelto
  type_text "<p>x</p>"
  before=$(stat -c %s "$ZELTO_STDERR")
  keys F9
  box=$(wait_for_new_window) || fail "$desktop: no message appeared"
  [ "$(xdotool getwindowname "$box")" = "Ошибка" ] || fail "$desktop: the message is titled [$(xdotool getwindowname "$box")]"
  [ "$(stat -c %s "$ZELTO_STDERR")" = "$before" ] \
    || fail "$desktop: F9 printed [$(tail -c +$((before + 1)) "$ZELTO_STDERR")]"
  xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
  keys Return
  wait_until '! xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name "." | grep -q "^$box$"' 10 \
    || fail "$desktop: the message did not close"
  xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
  expect_text "<p>x</p>"
  [ ! -e "$WORK/editor-ran" ] || fail "$desktop: the program for HTML files was started"
  # As on a busy machine: the typed text's recovery copy is written before the
  # stop, and the next start would offer it back.
  wait_until '[ -n "$(ls "$XDG_STATE_HOME/zelto/recovery" 2>/dev/null)" ]' 10 || fail "$desktop: no recovery copy"
  stop_zelto
done
echo "e2e browser missing: passed"
