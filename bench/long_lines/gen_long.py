#!/usr/bin/python3
"""Writes a page that is one long line, for the long-line benchmark.

    gen_long.py plain|minified SIZE_KB OUTPUT

plain: one line without a space, of letters, digits, '+' and '/' (as a picture put into the page
in base64 is). minified: bench/gen_html.py's page (Russian text, tags, attributes, character
references) with its whitespace made one space and none left between tags, as a minifier leaves it. Both end with
one line end; the same size always gives the same bytes.
"""
import os
import random
import subprocess
import sys


def plain(size):
    rnd = random.Random(size)
    alphabet = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    return bytes(rnd.choice(alphabet) for _ in range(size))


def minified(size):
    gen = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gen_html.py")
    # Somewhat more than needed: the line ends and indentation go.
    page = subprocess.run([sys.executable, gen, str(size * 1.1 / 2**20), "/dev/stdout"],
                          check=True, stdout=subprocess.PIPE).stdout
    # Whitespace made one space, none left between tags.
    one = b" ".join(page.split()).replace(b"> <", b"><")
    one = one[:size]
    # Not in the middle of a letter: cut back to the start of a UTF-8 sequence.
    while one and (one[-1] & 0xC0) == 0x80:
        one = one[:-1]
    if one and one[-1] >= 0xC0:
        one = one[:-1]
    return one


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ("plain", "minified"):
        sys.exit("usage: gen_long.py plain|minified SIZE_KB OUTPUT")
    size = int(float(sys.argv[2]) * 1024)
    text = plain(size) if sys.argv[1] == "plain" else minified(size)
    with open(sys.argv[3], "wb") as out:
        out.write(text + b"\n")


if __name__ == "__main__":
    main()
