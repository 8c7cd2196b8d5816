#!/usr/bin/env bash
# deb.sh CPACK BUILD_DIR OUT: builds the Debian package into OUT and checks its
# name, control fields, dependencies, contents and copyright file.
set -euo pipefail
cpack=$1 build=$2 out=$3
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null ||
  { echo "dpkg-dev not installed"; exit 77; }
# Debian's python3-debian reads the copyright file; it is in the system's Python.
python=/usr/bin/python3
"$python" -c 'import debian.copyright' 2>/dev/null || { echo "python3-debian not installed"; exit 77; }
licence=$(dirname "$0")/../../LICENSE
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
# The preview pane's browser engine, which only its module links.
grep -q libwxgtk-webview3.2 <<<"$depends" || fail "Depends lacks libwxgtk-webview3.2: $depends"
# The toolkit's own captions in the desktop's language.
grep -qE '(^|, )wx3\.2-i18n( |,|$)' <<<"$depends" || fail "Depends lacks wx3.2-i18n: $depends"
# Spelling: the library and both dictionaries.
for dep in libhunspell hunspell-ru hunspell-en-us; do
  grep -qE "(^|, )$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in usr/bin/zelto usr/bin/zelto-convert usr/share/applications/zelto.desktop \
         usr/share/icons/hicolor/scalable/apps/zelto.svg usr/share/icons/hicolor/48x48/apps/zelto.png \
         usr/share/man/man1/zelto.1 usr/share/man/man1/zelto-convert.1 usr/share/doc/zelto/copyright; do
  grep -qx "\./$f" <<<"$contents" || fail "the package lacks /$f"
done
grep -q '^\./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || fail "the package lacks the AppStream file"
grep -qE '^\./usr/lib/([^/]+/)?zelto/zelto-webview\.so$' <<<"$contents" || fail "the package lacks the engine's module"
# The copyright file as Debian's tools read it: machine-readable, every file
# under the MIT licence (Expat, in this format's names), with LICENSE's terms.
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/zelto/copyright >"$out/copyright" ||
  fail "the copyright file cannot be read"
"$python" - "$out/copyright" "$licence" <<'PY' || fail "the copyright file is not as it should be"
import sys
from debian.copyright import Copyright

with open(sys.argv[1], encoding="utf-8") as f:
    c = Copyright(f, strict=True)
with open(sys.argv[2], encoding="utf-8") as f:
    licence = f.read()
terms = licence.split("Copyright (c) 2026 the zelto authors\n", 1)[1].strip()
problems = []
if c.header.upstream_name != "zelto":
    problems.append(f"Upstream-Name is {c.header.upstream_name}")
files = c.find_files_paragraph("app/main.cpp")
if files is None or files.files != ("*",):
    problems.append("no Files: * paragraph")
else:
    if files.license.synopsis != "Expat":
        problems.append(f"zelto's files are under {files.license.synopsis}")
    if files.copyright != "2026 the zelto authors":
        problems.append(f"Copyright is {files.copyright}")
found = [p.license for p in c.all_license_paragraphs() if p.license.synopsis == "Expat"]
if not found or found[0].text.strip() != terms:
    problems.append("the Expat terms are not LICENSE's")
for p in problems:
    print("FAIL:", p)
sys.exit(1 if problems else 0)
PY
# Everything lands under /usr, nothing under the build machine's paths.
grep -v '^\./usr\(/\|$\)' <<<"$contents" | grep -vx '\./' && fail "files outside /usr"
exit $failed
