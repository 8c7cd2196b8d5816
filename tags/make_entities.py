#!/usr/bin/env python3
"""Writes tags/entities_table.inc: HTML's named character references (those
written with ";"), each with what the completion list shows beside it, from
the list Python's standard library keeps (html.entities.html5)."""
import html.entities
import sys
import unicodedata

# Characters that show as nothing, or as a blank: their code points are shown.
INVISIBLE = {"Cc", "Cf", "Zs", "Zl", "Zp", "Mn", "Me"}


def shown(value):
    if any(unicodedata.category(c) in INVISIBLE for c in value[:1]) or value.isspace():
        return " ".join("U+%04X" % ord(c) for c in value)
    return value


def literal(text):
    out = []
    for c in text:
        if c in '"\\':
            out.append("\\" + c)
        elif ord(c) < 0x20:
            out.append('\\x%02X""' % ord(c))
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


names = sorted(n[:-1] for n in html.entities.html5 if n.endswith(";"))
with open(sys.argv[1] if len(sys.argv) > 1 else "entities_table.inc", "w", encoding="utf-8") as f:
    f.write("// Made by tags/make_entities.py: name, what the list shows beside it.\n")
    for n in names:
        f.write("{%s, %s},\n" % (literal(n), literal(shown(html.entities.html5[n + ";"]))))
