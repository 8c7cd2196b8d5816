#!/usr/bin/env bash
# A person opens a saved page, changes it without saving and presses F9: the
# desktop's web browser (here a stand-in registered as the handler of https
# addresses in a private XDG setup) gets a private copy of the text with a
# <base> naming the page's folder, and not the program for HTML files, which
# is an editor here as it often is. The page's own file stays as saved; the
# copy goes when zelto ends.
source "$(dirname "$0")/lib.sh"

private_desktop
for program in browser editor; do
  cat > "$WORK/$program" <<SCRIPT
#!/bin/sh
# Records the address and what the file it names holds while it is there.
cp "\$(printf '%s' "\$1" | sed 's|^file://||')" "$WORK/$program-seen.html"
printf '%s' "\$1" > "$WORK/$program-url.tmp" && mv "$WORK/$program-url.tmp" "$WORK/$program-url"
SCRIPT
  chmod +x "$WORK/$program"
done
desktop_entry zelto-test-browser "$WORK/browser" "x-scheme-handler/http;x-scheme-handler/https;"
desktop_entry zelto-test-editor "$WORK/editor" "text/html;x-scheme-handler/file;"
printf '[Default Applications]\n%s\n%s\n%s\n%s\n' \
  text/html=zelto-test-editor.desktop x-scheme-handler/file=zelto-test-editor.desktop \
  x-scheme-handler/http=zelto-test-browser.desktop x-scheme-handler/https=zelto-test-browser.desktop \
  > "$XDG_CONFIG_HOME/mimeapps.list"

site="$WORK/мой сайт"
mkdir "$site"
page='<html><head><title>t</title></head><body><img src="a.png"></body></html>'
printf '%s\n' "$page" > "$site/page.htm"
start_zelto "$site/page.htm"
wait_until '[ "$(editor_text)" = "$page" ]' 10 || fail "the page did not open"
keys ctrl+End Return
type_text "<p>ещё</p>"
keys F9
wait_until '[ -s "$WORK/browser-url" ] || [ -s "$WORK/editor-url" ]' 15 || fail "the browser got no address"
[ ! -e "$WORK/editor-url" ] || fail "the program for HTML files got the page, not the browser"

copy="$XDG_RUNTIME_DIR/zelto/preview-$ZELTO_PID.html"
# The desktop hands a local file over as a file: URL or as its path.
got=$(cat "$WORK/browser-url")
[ "${got#file://}" = "$copy" ] || fail "the browser got [$got], expected the copy [$copy]"
base="<base href=\"file://$WORK/%D0%BC%D0%BE%D0%B9%20%D1%81%D0%B0%D0%B9%D1%82/\">"
printf '<html><head>%s<title>t</title></head><body><img src="a.png"></body></html>\n<p>ещё</p>\n' "$base" \
  | cmp - "$WORK/browser-seen.html" || fail "the copy holds other bytes: $(cat "$WORK/browser-seen.html")"
printf '%s\n' "$page" | cmp - "$site/page.htm" || fail "the page's own file was written"
[ "$(stat -c %a "$XDG_RUNTIME_DIR/zelto")" = 700 ] || fail "the copy's folder is open to others"

# Undone back to the saved text, the window closes without a question.
keys ctrl+z ctrl+z ctrl+z
keys alt+x
wait_until '! kill -0 "$ZELTO_PID"' 10 || fail "zelto did not end"
[ ! -e "$copy" ] || fail "the copy outlived zelto"
[ ! -e "$XDG_RUNTIME_DIR/zelto" ] || fail "the copy's folder outlived zelto"
echo "e2e browser preview: passed"
