#!/usr/bin/env bash
# A person opens a saved page, changes it without saving and presses F9: the
# desktop's browser (here a stand-in registered as the handler of HTML files in
# a private XDG setup) gets a private copy of the text with a <base> naming the
# page's folder. The page's own file stays as saved; the copy goes when zelto
# ends.
source "$(dirname "$0")/lib.sh"

export XDG_DATA_HOME=$WORK/data XDG_CONFIG_HOME=$WORK/config XDG_RUNTIME_DIR=$WORK/run
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
cat > "$WORK/browser" <<SCRIPT
#!/bin/sh
# Records the address and what the file it names holds while it is there.
cp "\$(printf '%s' "\$1" | sed 's|^file://||')" "$WORK/seen.html"
printf '%s' "\$1" > "$WORK/url.tmp" && mv "$WORK/url.tmp" "$WORK/url"
SCRIPT
chmod +x "$WORK/browser"
cat > "$XDG_DATA_HOME/applications/zelto-test-browser.desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=stand-in browser
Exec=$WORK/browser %u
MimeType=text/html;x-scheme-handler/file;
DESKTOP
for list in "$XDG_CONFIG_HOME/mimeapps.list" "$XDG_DATA_HOME/applications/mimeapps.list"; do
  printf '[Default Applications]\ntext/html=zelto-test-browser.desktop\nx-scheme-handler/file=zelto-test-browser.desktop\n' \
    > "$list"
done

site="$WORK/мой сайт"
mkdir "$site"
page='<html><head><title>t</title></head><body><img src="a.png"></body></html>'
printf '%s\n' "$page" > "$site/page.htm"
start_zelto "$site/page.htm"
wait_until '[ "$(editor_text)" = "$page" ]' 10 || fail "the page did not open"
keys ctrl+End Return
type_text "<p>ещё</p>"
keys F9
wait_until '[ -s "$WORK/url" ]' 15 || fail "the browser got no address"

copy="$XDG_RUNTIME_DIR/zelto/preview-$ZELTO_PID.html"
# The desktop hands a local file over as a file: URL or as its path.
got=$(cat "$WORK/url")
[ "${got#file://}" = "$copy" ] || fail "the browser got [$got], expected the copy [$copy]"
base="<base href=\"file://$WORK/%D0%BC%D0%BE%D0%B9%20%D1%81%D0%B0%D0%B9%D1%82/\">"
printf '<html><head>%s<title>t</title></head><body><img src="a.png"></body></html>\n<p>ещё</p>\n' "$base" \
  | cmp - "$WORK/seen.html" || fail "the copy holds other bytes: $(cat "$WORK/seen.html")"
printf '%s\n' "$page" | cmp - "$site/page.htm" || fail "the page's own file was written"
[ "$(stat -c %a "$XDG_RUNTIME_DIR/zelto")" = 700 ] || fail "the copy's folder is open to others"

# Undone back to the saved text, the window closes without a question.
keys ctrl+z ctrl+z ctrl+z
keys alt+x
wait_until '! kill -0 "$ZELTO_PID"' 10 || fail "zelto did not end"
[ ! -e "$copy" ] || fail "the copy outlived zelto"
[ ! -e "$XDG_RUNTIME_DIR/zelto" ] || fail "the copy's folder outlived zelto"
echo "e2e browser preview: passed"
