#!/usr/bin/env bash
# check_files.sh USR: every file an installed zelto consists of is under USR,
# and they fit together: the desktop entry runs an installed program and names
# an installed icon, the AppStream file is named after its id and launches
# that desktop entry.
set -euo pipefail
export LC_ALL=C.UTF-8  # the Russian checks below look for Cyrillic letters
usr=$1
failed=0
fail() { echo "FAIL: $*"; failed=1; }
need() { [ -f "$usr/$1" ] || fail "missing $1"; }

# Width and height from a PNG's header (IHDR starts at byte 16).
png_size() {
  local b
  read -r -a b < <(od -An -tu1 -j16 -N8 "$1")
  echo "$(( (b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3] ))x$(( (b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7] ))"
}

for prog in zelto zelto-convert; do
  [ -f "$usr/bin/$prog" ] && [ -x "$usr/bin/$prog" ] || fail "bin/$prog missing or not executable"
done
# The browser engine's module, in the program's own library folder, with
# every library it needs.
shopt -s nullglob
engine=("$usr"/lib/zelto/zelto-webview.so "$usr"/lib/*/zelto/zelto-webview.so)
shopt -u nullglob
if [ ${#engine[@]} -ne 1 ]; then
  fail "expected one lib/zelto/zelto-webview.so, found ${#engine[@]}"
elif ldd "${engine[0]}" | grep -q 'not found'; then
  fail "the engine's module lacks libraries: $(ldd "${engine[0]}" | grep 'not found')"
fi
need share/man/man1/zelto.1
need share/man/man1/zelto-convert.1
need share/icons/hicolor/scalable/apps/zelto.svg
need share/doc/zelto/copyright
for s in 16 32 48 64 128 256; do
  png=share/icons/hicolor/${s}x${s}/apps/zelto.png
  need "$png"
  [ -f "$usr/$png" ] && { size=$(png_size "$usr/$png"); [ "$size" = "${s}x${s}" ] || fail "$png is $size"; }
done

desktop=$usr/share/applications/zelto.desktop
need share/applications/zelto.desktop
if [ -f "$desktop" ]; then
  key() { sed -n "s/^$1=//p" "$desktop"; }
  exec_line=$(key Exec)
  [ "$exec_line" = "zelto %f" ] || fail "Exec is '$exec_line'"
  [ -x "$usr/bin/${exec_line%% *}" ] || fail "Exec runs ${exec_line%% *}, which is not installed"
  icon=$(key Icon)
  [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "Icon $icon is not installed"
  [ "$(key Name)" = zelto ] || fail "Name is '$(key Name)'"
  for mime in text/html application/xhtml+xml; do
    [[ ";$(key MimeType)" == *";$mime;"* ]] || fail "MimeType lacks $mime"
  done
  for k in GenericName Comment; do
    # The program speaks Russian only; so do its menu texts.
    grep -qP '\p{Cyrillic}' <<<"$(key "$k")" || fail "$k is not in Russian"
  done
fi

shopt -s nullglob
metainfo=("$usr"/share/metainfo/*.metainfo.xml)
if [ ${#metainfo[@]} -ne 1 ]; then
  fail "expected one AppStream file, found ${#metainfo[@]}"
else
  m=${metainfo[0]}
  id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$m")
  [ "$(basename "$m")" = "$id.metainfo.xml" ] || fail "$(basename "$m") does not carry the id $id"
  grep -q '<launchable type="desktop-id">zelto.desktop</launchable>' "$m" || fail "no launchable zelto.desktop"
  grep -q '<screenshot type="default">' "$m" || fail "no screenshot"
  grep -q '<project_license>MIT</project_license>' "$m" || fail "the project licence is not MIT"
  grep -q '<content_rating type="oars-1.1"' "$m" || fail "no content rating"
  grep -qP '<summary>.*\p{Cyrillic}' "$m" || fail "the summary is not in Russian"
fi
exit $failed
