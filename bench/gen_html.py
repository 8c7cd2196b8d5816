#!/usr/bin/python3
"""Writes a hand-written-looking UTF-8 HTML page of a given size for the open/save benchmark.

    gen_html.py SIZE_MB OUTPUT

The text is Russian (two bytes a letter in UTF-8), mostly in lines of 60-110 characters, with a
long line (2,000-12,000 characters, like a pasted or minified paragraph) about every 300 lines,
tables, lists, links and character references. The same size always gives the same bytes, and
the file ends with a line end.
"""
import random
import sys

WORDS = (
    "редактор страница разметка текст таблица ссылка абзац заголовок строка символ файл "
    "сохранение открытие документ список ячейка столбец шрифт картинка стиль порядок "
    "быстро просто вручную всегда иногда снова почти только между через после перед "
    "красный зелёный синий большой маленький новый старый первый последний важный "
    "пишет читает правит вставляет удаляет находит меняет открывает сохраняет выделяет "
    "Москва Волга Сибирь январь февраль март апрель май июнь июль август сентябрь "
    "ёлка щука эхо юла ящик объём подъезд съёмка шёпот вьюга"
).split()
REFS = ("&nbsp;", "&laquo;", "&raquo;", "&mdash;", "&amp;", "&lt;", "&gt;", "&copy;")


class Page:
    def __init__(self, seed):
        self.rnd = random.Random(seed)
        self.lines = []

    def words(self, lo, hi):
        rnd = self.rnd
        out = []
        for _ in range(rnd.randint(lo, hi)):
            w = rnd.choice(WORDS)
            roll = rnd.random()
            if roll < 0.03:
                w = "<b>%s</b>" % w
            elif roll < 0.05:
                w = '<a href="/статьи/%d.html">%s</a>' % (rnd.randint(1, 9999), w)
            elif roll < 0.07:
                w += rnd.choice(REFS)
            elif roll < 0.12:
                w += ","
            out.append(w)
        text = " ".join(out)
        return text[:1].upper() + text[1:] + "."

    def wrapped(self, text, indent, width):
        """Breaks text into lines of about width characters, as a person typing would."""
        line = indent
        for w in text.split(" "):
            if len(line) + len(w) > width and line.strip():
                self.lines.append(line.rstrip())
                line = indent
            line += w + " "
        if line.strip():
            self.lines.append(line.rstrip())

    def section(self, n):
        rnd = self.rnd
        self.lines.append('<h2 id="r%d">Раздел %d. %s</h2>' % (n, n, self.words(2, 5)))
        for _ in range(rnd.randint(3, 8)):
            kind = rnd.random()
            if kind < 0.025:
                # One long line: a paragraph pasted without line breaks.
                para = []
                while sum(len(p) for p in para) < rnd.randint(2000, 12000):
                    para.append(self.words(8, 30))
                self.lines.append("<p>" + " ".join(para) + "</p>")
            elif kind < 0.15:
                self.lines.append('<table border="1" cellpadding="4">')
                self.lines.append("  <tr><th>Номер</th><th>Название</th><th>Примечание</th></tr>")
                for row in range(rnd.randint(3, 12)):
                    self.lines.append("  <tr><td>%d</td><td>%s</td><td>%s</td></tr>"
                                      % (row + 1, self.words(1, 3), self.words(2, 8)))
                self.lines.append("</table>")
            elif kind < 0.25:
                self.lines.append("<ul>")
                for _ in range(rnd.randint(2, 7)):
                    self.lines.append("  <li>%s</li>" % self.words(3, 12))
                self.lines.append("</ul>")
            else:
                self.lines.append("<p>")
                self.wrapped(self.words(20, 90), "  ", rnd.randint(60, 110))
                self.lines.append("</p>")
        self.lines.append("")


def generate(size, out):
    head = ('<!DOCTYPE html>\n<html lang="ru">\n<head>\n<meta charset="utf-8">\n'
            "<title>Проверка редактора: %d байт</title>\n</head>\n<body>\n" % size).encode()
    tail = b"</body>\n</html>\n"
    page = Page(size)
    written = len(head)
    out.write(head)
    n = 0
    while written + len(tail) < size:
        n += 1
        page.lines = []
        page.section(n)
        chunk = ("\n".join(page.lines) + "\n").encode()
        if written + len(chunk) + len(tail) > size:
            break
        out.write(chunk)
        written += len(chunk)
    # Pad with short lines so the size comes out exact.
    left = size - written - len(tail)
    while left > 0:
        line = ("<!-- " + "я" * 30 + " -->\n").encode()
        if len(line) > left:
            line = b" " * (left - 1) + b"\n" if left > 1 else b"\n"
        out.write(line)
        left -= len(line)
    out.write(tail)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_html.py SIZE_MB OUTPUT")
    size = int(float(sys.argv[1]) * 1024 * 1024)
    with open(sys.argv[2], "wb") as out:
        generate(size, out)


if __name__ == "__main__":
    main()
