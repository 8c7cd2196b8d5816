#!/usr/bin/env bash
# A word added to the dictionary from the context menu (opened with the Menu
# key) stays right after zelto is started again: its underline goes at once
# and does not come back, while another misspelt word keeps its own.
source "$(dirname "$0")/lib.sh"
# The dictionaries and ImageMagick, which reads the underline off the screen.
[ -f /usr/share/hunspell/ru_RU.dic ] && command -v import >/dev/null && command -v convert >/dev/null || exit 77

# The wavy underline, seen as a person sees it: the reddish pixels of the
# window below its menu and toolbar (whose pictures have red in them), as the
# box around them, "WxH+X+Y", or nothing when there are none.
underlines() {
  import -window "$WINDOW" png:- 2>/dev/null |
    convert png:- -crop 600x400+0+100 +repage -fx 'r > 0.45 && g < 0.3 && b < 0.3 ? 1 : 0' \
      -threshold 50% -format '%[fx:mean > 0 ? 1 : 0] %@' info: 2>/dev/null |
    awk '$1 == 1 { print $2 }'
}
# The height of that box.
height() { sed 's/^[0-9]*x\([0-9]*\)+.*/\1/' <<<"$1"; }

printf '<p>пример</p>\n<p>пример</p>\n<p>пример</p>\n<p>пример</p>\nзелтоид\n<p>пример</p>\nашибка\n' >"$WORK/page.html"
start_zelto "$WORK/page.html"
# Both words underlined, two lines apart, once the dictionaries have loaded.
wait_until '[ "$(height "$(underlines)")" -gt 20 ]' 30 || fail "no two words underlined: [$(underlines)]"
both=$(underlines)

# The caret into "зелтоид", the menu from the keyboard, and its item
# "Добавить в словарь": the seventh from the bottom, above the separator and
# the menu's six own items.
keys ctrl+Home Down Down Down Down Right Right Right
menus=$(xdotool search --onlyvisible --name '' 2>/dev/null | sort)
keys Menu
wait_until '[ "$(xdotool search --onlyvisible --name "" 2>/dev/null | sort)" != "$menus" ]' 10 ||
  fail "the context menu did not open"
keys Up Up Up Up Up Up Up Return
wait_until 'grep -qx "зелтоид" "$XDG_CONFIG_HOME/zelto/words.txt"' 10 || fail "the word list lacks the word"
wait_until '[ "$(height "$(underlines)")" -lt 20 ]' 10 || fail "still two words underlined: [$(underlines)]"
one=$(underlines)
[ "$one" != "$both" ] || fail "the underlines did not change"

keys alt+x
wait_until '! kill -0 "$ZELTO_PID"' 10 || fail "zelto did not close"
ZELTO_PID=

# Started again: "ашибка" alone is underlined, where it was.
start_zelto "$WORK/page.html"
wait_until '[ -n "$(underlines)" ]' 30 || fail "nothing underlined after the restart"
[ "$(underlines)" = "$one" ] || fail "underlined after the restart: [$(underlines)], expected [$one]"
echo "PASS"
