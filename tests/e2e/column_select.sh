#!/usr/bin/env bash
# A person makes a column over columns 2-3 of three lines with Alt+Shift+arrows,
# presses F2 (bold), undoes it, makes the column again and clicks "<br/>": only
# the column changes, on every line.
#
# Openbox, the window manager of the shared test display, keeps Alt+Shift+arrows
# and Alt+drag for itself. This test takes a display of its own without a window
# manager, as on a desktop that leaves those keys to the program.
if [ "${ZELTO_E2E_OWN_DISPLAY:-0}" != 1 ]; then
  export ZELTO_E2E_OWN_DISPLAY=1 ZELTO_FORCE_XVFB=1 ZELTO_NO_WM=1
  exec bash "$(dirname "$0")/../../scripts/with-display.sh" bash "$0" "$@"
fi
source "$(dirname "$0")/lib.sh"

lines="abcdef
ghijkl
mnopqr"

select_column() {
  keys ctrl+Home Right alt+shift+Right alt+shift+Right alt+shift+Down alt+shift+Down
}

start_zelto
type_text "abcdef"
keys Return
type_text "ghijkl"
keys Return
type_text "mnopqr"

select_column
keys F2
expect_text "a<b>bc</b>def
g<b>hi</b>jkl
m<b>no</b>pqr"
keys ctrl+z
expect_text "$lines"

select_column
# "<br/>" sits in the bottom bar, 325 px from the left.
click_in "$WINDOW" 355 $(( $(window_height "$WINDOW") - 21 ))
expect_text "a<br/>def
g<br/>jkl
m<br/>pqr"
echo "e2e column select: passed"
