#!/usr/bin/env bash
# On a desktop with a session bus, a person's everyday work prints nothing on
# standard error: starting, opening a page in the file chooser, saving it and
# saving it under another name, the find bar (find, replace all), the table
# import, the code dialog, the link dialog, going to a line, the about box and
# the browser preview, and leaving. Any line there fails, whoever wrote it.

# A session bus of our own, as a desktop session has one.
if [ -z "${ZELTO_E2E_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "dbus-run-session not installed"; exit 77; }
  ZELTO_E2E_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

# The accessibility bridge talks to its bus as it does on a desktop.
unset NO_AT_BRIDGE GTK_A11Y
# The settings, recent files and the preview's copy stay in the test's folder,
# for zelto and for the services the bus starts for it (dconf's among them).
export XDG_DATA_HOME=$WORK/data XDG_CONFIG_HOME=$WORK/config XDG_CACHE_HOME=$WORK/cache XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-update-activation-environment XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR

# A stand-in browser, the desktop's handler of web addresses (as in browser_preview.sh).
cat > "$WORK/browser" <<SCRIPT
#!/bin/sh
printf '%s' "\$1" > "$WORK/url.tmp" && mv "$WORK/url.tmp" "$WORK/url"
SCRIPT
chmod +x "$WORK/browser"
cat > "$XDG_DATA_HOME/applications/zelto-test-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=stand-in browser
Exec=$WORK/browser %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;
DESKTOP
for list in "$XDG_CONFIG_HOME/mimeapps.list" "$XDG_DATA_HOME/applications/mimeapps.list"; do
  printf '[Default Applications]\n%s\n%s\n' x-scheme-handler/http=zelto-test-browser.desktop \
    x-scheme-handler/https=zelto-test-browser.desktop > "$list"
done

cp "$(dirname "$0")/../table/fixtures/lo54-ru-cp1251-four-tables.htm" "$WORK/tables.htm"
printf '<p>кот</p>\n<p>Кот</p>\n' > "$WORK/page.htm"

check_quiet() {
  [ ! -s "$WORK/stderr" ] || fail "$1 printed on standard error:
$(cat "$WORK/stderr")"
}

# Zelto's windows other than the main one.
other_windows() {
  xdotool search --all --onlyvisible --pid "$ZELTO_PID" --name '.' 2>/dev/null | grep -v "^$WINDOW$"
}

# Waits for a dialog to appear and take the focus, and prints its id.
wait_for_dialog() {
  local dialog
  dialog=$(wait_for_new_window) || fail "$1 did not appear"
  wait_until '[ "$(xdotool getactivewindow)" = "$dialog" ]' 10 || fail "$1 did not take the focus"
  echo "$dialog"
}

wait_gone() {
  wait_until "! other_windows | grep -qx '$1'" 10 || fail "$2 did not close"
}

# Leaves with Alt+X. After an edit the question to save comes even when the
# page was saved since; Enter answers Yes and writes it once more.
leave() {
  keys alt+x
  wait_for_dialog "the question to save on leaving $1" >/dev/null
  keys Return
  wait_until '! kill -0 "$ZELTO_PID"' 10 ||
    fail "zelto did not end after $1; windows: $(other_windows | xargs -rn1 xdotool getwindowname)"
  check_quiet "leaving $1"
}

start_zelto 2>"$WORK/stderr"
check_quiet "the start"

# Open in the file chooser, change, save; save under another name.
keys ctrl+o
chooser=$(wait_for_dialog "the open dialog")
type_in_chooser "$chooser" "$WORK/page.htm"
wait_gone "$chooser" "the open dialog"
wait_until '[ "$(editor_text)" = "$(printf "<p>кот</p>\n<p>Кот</p>")" ]' 10 || fail "the page did not open"
keys ctrl+End Return
type_text "<p>КОТ</p>"
keys ctrl+s
wait_until 'grep -q "КОТ" "$WORK/page.htm"' 10 || fail "Ctrl+S did not save the page"
keys ctrl+shift+s
chooser=$(wait_for_dialog "the save dialog")
type_in_chooser "$chooser" "$WORK/copy.htm"
wait_until '[ -s "$WORK/copy.htm" ]' 10 || fail "the page was not saved under another name"
wait_gone "$chooser" "the save dialog"
check_quiet "opening and saving"

# Find the selected word twice, replace all, close the bar. What the fields
# need is in them before they show (the selection, the last pattern): a field
# selects its text once it has the focus, and would take in keys typed before.
keys ctrl+Home Right Right Right shift+Right shift+Right shift+Right ctrl+f
keys Return Return Escape
keys ctrl+h Tab
type_text "пёс"
keys ctrl+alt+Return Escape
expect_text "<p>пёс</p>
<p>пёс</p>
<p>пёс</p>"
check_quiet "the find bar"

# Go to line 2 (the line the caret is on fills the prompt); make a link of an
# address there (the selected address fills the dialog).
keys ctrl+Home Down ctrl+l
dialog=$(wait_for_dialog "the go-to-line prompt")
keys Return
wait_gone "$dialog" "the go-to-line prompt"
keys ctrl+End Return
type_text "www.example.org"
keys shift+Home ctrl+k
dialog=$(wait_for_dialog "the link dialog")
keys Return
wait_gone "$dialog" "the link dialog"
text=$(editor_text)
grep -q '<a href="https://www.example.org">www.example.org</a>' <<<"$text" || fail "no link was made: $text"
check_quiet "the go-to-line prompt and the link dialog"

# The code dialog: "код" in the bottom bar, then "start" and "Вставить".
click_in "$WINDOW" 294 $(( $(window_height "$WINDOW") - 21 ))
dialog=$(wait_for_dialog "the code dialog")
type_text "begin end."
click_in "$dialog" 229 20
click_in "$dialog" 515 20
wait_gone "$dialog" "the code dialog"
wait_until '[ "$(xdotool getactivewindow)" = "$WINDOW" ]' 10 || fail "the main window did not get the focus back"
text=$(editor_text)
grep -q '<b>begin</b>' <<<"$text" || fail "the code was not inserted: $text"
check_quiet "the code dialog"

# The about box, from Справка in the menu bar, closed with its title bar's button.
keys F10 Left Down Return
dialog=$(wait_for_dialog "the about box")
close_window "$dialog"
wait_gone "$dialog" "the about box"
check_quiet "the about box"

# The browser preview.
keys F9
wait_until '[ -s "$WORK/url" ]' 15 || fail "the browser got no address"
check_quiet "the browser preview"

# Saved and left.
keys ctrl+s
wait_until 'grep -q "<b>begin</b>" "$WORK/copy.htm"' 10 ||
  fail "Ctrl+S did not save the page; windows: $(other_windows | xargs -rn1 xdotool getwindowname)"
leave "the first run"

# A second start, with the page named on the command line: the table import,
# its file picked in the chooser ("таблица" in the bottom bar), and a save.
start_zelto "$WORK/page.htm" 2>"$WORK/stderr"
click_in "$WINDOW" 226 $(( $(window_height "$WINDOW") - 21 ))
dialog=$(wait_for_dialog "the table dialog")
click_in "$dialog" 517 66   # "..." right of the path box
chooser=$(wait_until 'other_windows | grep -vqx "$dialog"' 10 && other_windows | grep -vx "$dialog" | tail -n 1) ||
  fail "the table dialog's file chooser did not appear"
type_in_chooser "$chooser" "$WORK/tables.htm"
wait_gone "$chooser" "the table dialog's file chooser"
click_in "$dialog" 220 484  # "вставить"
wait_gone "$dialog" "the table dialog"
wait_until '[ "$(xdotool getactivewindow)" = "$WINDOW" ]' 10 || fail "the main window did not get the focus back"
text=$(editor_text)
grep -q '<table' <<<"$text" || fail "no table was inserted: $text"
keys ctrl+s
wait_until 'grep -q "<table" "$WORK/page.htm"' 10 || fail "Ctrl+S did not save the tables"
check_quiet "the table import"
leave "the second run"
echo "e2e quiet standard error: passed"
