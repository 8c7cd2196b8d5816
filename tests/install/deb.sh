#!/usr/bin/env bash
# deb.sh CPACK BUILD_DIR OUT: builds the Debian package into OUT and checks its
# name, control fields, dependencies and contents.
set -euo pipefail
cpack=$1 build=$2 out=$3
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null ||
  { echo "dpkg-dev not installed"; exit 77; }
rm -rf "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null

shopt -s nullglob
debs=("$out"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: expected one .deb in $out, found ${#debs[@]}"; exit 1; }
deb=${debs[0]}
failed=0
fail() { echo "FAIL: $*"; failed=1; }
field() { dpkg-deb -f "$deb" "$1"; }

dpkg-deb -I "$deb"
[ "$(field Package)" = zelto ] || fail "Package is $(field Package)"
[ "$(field Section)" = editors ] || fail "Section is $(field Section)"
arch=$(dpkg --print-architecture)
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
[ "$(basename "$deb")" = "zelto_$(field Version)_$arch.deb" ] || fail "file name $(basename "$deb")"
depends=$(field Depends)
for lib in libwxgtk3.2 libwxbase3.2 libstdc++6 libc6; do
  grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
# The toolkit's own captions in the desktop's language.
grep -qE '(^|, )wx3\.2-i18n( |,|$)' <<<"$depends" || fail "Depends lacks wx3.2-i18n: $depends"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in usr/bin/zelto usr/bin/zelto-convert usr/share/applications/zelto.desktop \
         usr/share/icons/hicolor/scalable/apps/zelto.svg usr/share/icons/hicolor/48x48/apps/zelto.png \
         usr/share/man/man1/zelto.1 usr/share/man/man1/zelto-convert.1; do
  grep -qx "\./$f" <<<"$contents" || fail "the package lacks /$f"
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || fail "the package lacks the AppStream file"
# Everything lands under /usr, nothing under the build machine's paths.
grep -v '^\./usr\(/\|$\)' <<<"$contents" | grep -vx '\./' && fail "files outside /usr"
exit $failed
