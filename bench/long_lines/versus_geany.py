#!/usr/bin/python3
"""A page that is one long line, in zelto and geany run alike as whole programs under X.

    versus_geany.py [--keys N] --file F [--file F ...] NAME=COMMAND...

For each file and program: the open (from the start to the window mapped and the program idle
after loading, as bench/xmeasure.py takes it), then, through XTEST keys into its window, keys at
the line's end: typing, Left, Home, End, Ctrl+Home, Ctrl+End, and scrolling sideways (the
wheel's sideways buttons). For each key: the CPU time of all the program's threads from the key
until it is idle again (the quiet wait not counted), and the wall time until then. Prints the
median and the most of each, and zelto's share of geany's.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import xmeasure  # noqa: E402

# A caret blinks every half second and, on a long line, its repaint takes long enough to count
# as work: the quiet waited for is shorter than that, unless given.
if "ZELTO_BENCH_QUIET_MS" not in os.environ:
    xmeasure.QUIET = 0.3
from Xlib import X  # noqa: E402
from Xlib.ext import xtest  # noqa: E402


def press(scr, *names):
    scr.keys(*names)


def sideways(scr, w):
    # The pointer over the text, then the wheel's button for "right".
    geo = w.get_geometry()
    pos = w.translate_coords(scr.root, 0, 0)
    xtest.fake_input(scr.d, X.MotionNotify, x=-pos.x + geo.width // 2, y=-pos.y + geo.height // 2)
    xtest.fake_input(scr.d, X.ButtonPress, 7)
    xtest.fake_input(scr.d, X.ButtonRelease, 7)
    scr.d.sync()


STEPS = [
    # name, what each key does, what comes before each (untimed)
    ("type", lambda s, w, i: press(s, "abcdefghij"[i % 10]), None),
    ("Left", lambda s, w, i: press(s, "Left"), None),
    ("Home", lambda s, w, i: press(s, "Home"), lambda s, w: press(s, "End")),
    ("End", lambda s, w, i: press(s, "End"), lambda s, w: press(s, "Home")),
    ("Ctrl+Home", lambda s, w, i: press(s, "Control_L", "Home"), lambda s, w: press(s, "Control_L", "End")),
    ("Ctrl+End", lambda s, w, i: press(s, "Control_L", "End"), lambda s, w: press(s, "Control_L", "Home")),
    ("scroll", lambda s, w, i: sideways(s, w), None),
]


def one(scr, prog, path, keys, timeout):
    """Returns {step: [(cpu s, wall s)]} and the open time, or a note."""
    scr.drain()
    t0 = xmeasure.now()
    proc = prog.start([path])
    try:
        t_map, w = scr.wait_mapped(proc, t0, timeout)
        if t_map is None:
            return None, "no window"
        t_idle = xmeasure.wait_idle(proc, t_map, timeout)
        if t_idle is None:
            return None, "not idle after opening"
        read = xmeasure.bytes_read(proc.pid)
        if read is None or read < os.path.getsize(path):
            return None, "did not read the file"
        res = {"open": t_idle - t0}
        try:
            scr.activate(w)
        except subprocess.TimeoutExpired:
            pass  # the window manager gave a new window the focus anyway
        press(scr, "Control_L", "End")
        xmeasure.wait_idle(proc, xmeasure.now(), timeout)
        for name, key, before in STEPS:
            res[name] = []
            for i in range(keys if before is None else max(2, keys // 3)):
                if before:
                    before(scr, w)
                    xmeasure.wait_idle(proc, xmeasure.now(), timeout)
                c0, t1 = xmeasure.cpu_ns(proc.pid), xmeasure.now()
                key(scr, w, i)
                t2 = xmeasure.wait_idle(proc, t1, timeout)
                c1 = xmeasure.cpu_ns(proc.pid)
                if t2 is None or c0 is None or c1 is None:
                    return None, "not idle after %s" % name
                # The quiet wait is not counted: what it used is near nothing.
                res[name].append(((c1 - c0) / 1e9, t2 - t1))
            if name == "type":
                press(scr, "Control_L", "End")
                xmeasure.wait_idle(proc, xmeasure.now(), timeout)
        return res, ""
    finally:
        xmeasure.stop(proc)


def ms(x):
    return "%.0f" % (x * 1000)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--keys", type=int, default=6)
    ap.add_argument("--timeout", type=float, default=600)
    ap.add_argument("--file", action="append", default=[])
    ap.add_argument("programs", nargs="+", metavar="NAME=COMMAND")
    args = ap.parse_args()
    entries, files = args.programs, args.file
    workdir = tempfile.mkdtemp(prefix="zelto-long-lines-")
    progs = [xmeasure.Program(e, workdir) for e in entries]
    scr = xmeasure.Screen()
    for p in progs:
        if p.present:
            p.prepare()
            xmeasure.one_start(scr, p, args.timeout, False)  # untimed: libraries into the page cache
    print("open = start to idle after loading (%d ms quiet, not counted); per key: CPU time of all "
          "the program's threads until it is idle again, median and most (ms), and the wall time "
          "until then (median)." % (xmeasure.QUIET * 1000))
    for f in files:
        print()
        print("%s: %d bytes" % (os.path.basename(f), os.path.getsize(f)))
        results = {}
        for p in progs:
            if not p.present:
                continue
            xmeasure.say("%s: %s" % (os.path.basename(f), p.name))
            res, note = one(scr, p, f, args.keys, args.timeout)
            if note:
                print("  %s: %s" % (p.name, note))
            results[p.name] = res
        header = ["step"] + ["%s CPU med/most, wall" % p.name for p in progs if p.present]
        rows = []
        first = progs[0].name
        ratios = []
        for name in ["open"] + [s[0] for s in STEPS]:
            row = [name]
            meds = {}
            for p in progs:
                res = results.get(p.name)
                if not res:
                    row.append("n/a")
                    continue
                if name == "open":
                    meds[p.name] = res["open"]
                    row.append("wall %s" % ms(res["open"]))
                    continue
                cpu = [c for c, _ in res[name]]
                wall = [t for _, t in res[name]]
                meds[p.name] = statistics.median(cpu)
                row.append("%s/%s, %s" % (ms(statistics.median(cpu)), ms(max(cpu)), ms(statistics.median(wall))))
            rows.append(row)
            for p in progs[1:]:
                if first in meds and p.name in meds:
                    ratios.append("%s %s/%s %s" % (name, first, p.name, xmeasure.ratio(meds[first], meds[p.name])))
        xmeasure.table(header, rows, left_last=False)
        print("  " + "; ".join(ratios))
    for p in progs:
        shutil.rmtree(p.home, ignore_errors=True)


if __name__ == "__main__":
    main()
