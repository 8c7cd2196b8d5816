#!/usr/bin/env bash
# A start loads only what the empty window needs: not the browser engine,
# which comes with the pane beside the editor (F12), and not OpenGL, which no
# window of zelto's draws with, even on a display where GDK has not chosen
# its visuals yet (it would load the GL drivers to do so). The browser F9
# starts gets the environment zelto got.
source "$(dirname "$0")/lib.sh"

private_desktop
cat > "$WORK/browser" <<SCRIPT
#!/bin/sh
env > "$WORK/browser-env.tmp" && mv "$WORK/browser-env.tmp" "$WORK/browser-env"
SCRIPT
chmod +x "$WORK/browser"
desktop_entry zelto-test-browser "$WORK/browser" "x-scheme-handler/http;x-scheme-handler/https;"
printf '[Default Applications]\nx-scheme-handler/http=%s\nx-scheme-handler/https=%s\n' \
  zelto-test-browser.desktop zelto-test-browser.desktop > "$XDG_CONFIG_HOME/mimeapps.list"
unset GDK_GL

# What GDK keeps on the display once it has chosen, so that later programs need not.
xprop -root -remove GDK_VISUALS
start_zelto
maps=/proc/$ZELTO_PID/maps
grep -q libwx_gtk3u_core "$maps" || fail "the toolkit is not in zelto's memory map: is $maps readable?"
loaded() { grep -oE '[^/ ]*(webkit2gtk|javascriptcoregtk|libGL|libEGL|libLLVM|_dri)[^/ ]*\.so[^ ]*' "$maps" | sort -u; }
[ -z "$(loaded)" ] || fail "loaded at start: $(loaded | tr '\n' ' ')"

keys F9
wait_until '[ -s "$WORK/browser-env" ]' 15 || fail "the browser was not started"
! grep -q '^GDK_GL=' "$WORK/browser-env" || fail "the browser got $(grep '^GDK_GL=' "$WORK/browser-env")"

keys F12
wait_until 'grep -q libwebkit2gtk "$maps"' 30 || fail "F12 did not load the browser engine"
echo "e2e start light: passed"
