#!/usr/bin/env bash
# F9 when the desktop's browser cannot be started (its program is gone): a
# message says so, and zelto goes on.
source "$(dirname "$0")/lib.sh"

# The toolkit falls back on xdg-open, which starts and only then finds nothing.
if command -v xdg-open >/dev/null; then
  echo "xdg-open is installed: a browser always counts as started"
  exit 77
fi
export XDG_DATA_HOME=$WORK/data XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat > "$XDG_DATA_HOME/applications/zelto-test-gone.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=browser that is gone
Exec=$WORK/no-such-browser %u
MimeType=text/html;x-scheme-handler/file;
DESKTOP
printf '[Default Applications]\ntext/html=zelto-test-gone.desktop\nx-scheme-handler/file=zelto-test-gone.desktop\n' \
  > "$XDG_CONFIG_HOME/mimeapps.list"

start_zelto
type_text "<p>x</p>"
keys F9
box=$(wait_for_new_window) || fail "no message appeared"
[ "$(xdotool getwindowname "$box")" = "Ошибка" ] || fail "the message is titled [$(xdotool getwindowname "$box")]"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
keys Return
wait_until '! xdotool search --onlyvisible --pid "$ZELTO_PID" --name "." | grep -q "^$box$"' 10 \
  || fail "the message did not close"
xdotool windowactivate --sync "$WINDOW" 2>/dev/null || true
expect_text "<p>x</p>"
echo "e2e browser missing: passed"
