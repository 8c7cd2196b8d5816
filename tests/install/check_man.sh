#!/usr/bin/env bash
# check_man.sh USR: both installed manual pages format without a warning and
# show their NAME section.
set -euo pipefail
usr=$1
command -v groff >/dev/null || { echo "groff not installed"; exit 77; }
failed=0
for page in zelto zelto-convert; do
  file=$usr/share/man/man1/$page.1
  warnings=$(groff -man -Tutf8 -ww -z "$file" 2>&1)
  [ -z "$warnings" ] || { echo "$page.1: $warnings"; failed=1; }
  text=$(groff -man -Tascii -P-cbou "$file" 2>/dev/null)
  grep -q "^NAME" <<<"$text" && grep -q "^ *$page - " <<<"$text" || { echo "$page.1: no NAME line"; failed=1; }
  if command -v man >/dev/null; then
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$file" 2>&1 >/dev/null)
    [ -z "$warnings" ] || { echo "$page.1 (man): $warnings"; failed=1; }
  fi
done
exit $failed
