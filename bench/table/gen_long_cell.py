#!/usr/bin/python3
"""Writes an HTML page whose table has one huge cell, all on one line, for the table dialog bench.

    gen_long_cell.py SIZE_MB OUTPUT

A few ordinary rows, then a cell holding SIZE_MB MiB of Russian words (two bytes a letter in
UTF-8) with no line break, as a pasted or minified paragraph would be, then a few rows more. The
same size always gives the same bytes.
"""
import random
import sys

WORDS = (
    "редактор страница разметка текст таблица ссылка абзац заголовок строка символ файл "
    "сохранение открытие документ список ячейка столбец шрифт картинка стиль порядок"
).split()


def row(cells):
    return "<tr>" + "".join("<td>%s</td>" % c for c in cells) + "</tr>\n"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: gen_long_cell.py SIZE_MB OUTPUT")
    size = int(float(sys.argv[1]) * (1 << 20))
    rnd = random.Random(size)
    with open(sys.argv[2], "w", encoding="utf-8", newline="\n") as out:
        out.write("<html><head><meta charset=utf-8></head><body>\n<table border=1>\n")
        for i in range(20):
            out.write(row(["строка %d" % i, rnd.choice(WORDS), rnd.choice(WORDS)]))
        out.write("<tr><td>длинная</td><td colspan=2>")
        # Chunks of words until the size is reached: one line, no line end. Each
        # chunk is drawn anew, so that no stretch of the cell repeats another.
        written = 0
        while True:
            chunk = " ".join(rnd.choices(WORDS, k=4000)) + " "
            written += len(chunk.encode("utf-8"))
            if written > size:
                break
            out.write(chunk)
        out.write("конец</td></tr>\n")
        for i in range(20):
            out.write(row(["после %d" % i, rnd.choice(WORDS), rnd.choice(WORDS)]))
        out.write("</table>\n</body></html>\n")


if __name__ == "__main__":
    main()
