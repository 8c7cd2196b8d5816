#!/usr/bin/python3
"""Times desktop editors under X, side by side: start-up, and open then save of a big file.

Run through bench/startup.sh and bench/open_save.sh, which give it a display; see their headers
for what is measured. Needs python3-xlib for /usr/bin/python3 and xdotool.

    xmeasure.py startup   [--runs N] PROGRAM...
    xmeasure.py open-save [--runs N] --file F [--file F ...] PROGRAM...

PROGRAM is name=command (for example zelto=build/app/zelto, gedit="gedit --standalone").

How the moments are taken:
- "mapped": the helper listens on the root window for new top-level windows (CreateNotify), then
  for their MapNotify, and takes the first one mapped whose _NET_WM_PID is the started process
  (override-redirect windows such as tooltips do not count). The clock starts just before fork.
- "idle": after the window is mapped, the CPU time of all the process's threads is sampled every
  10 ms (/proc/PID/task/*/schedstat, in ns); a sample that used more than 20 % of one core is busy.
  Idle is reached when 500 ms pass without a busy sample, and the time given is the end of the
  last busy sample, so the wait itself is not counted. Work the program leaves for later (gedit
  loads and highlights in idle callbacks) is therefore counted, a blinking caret is not. A shorter
  quiet time (200 ms) was seen to stop between gedit's reading and its colouring of 50 MiB on a
  busy machine; the quiet time costs only waiting, as it is not counted (ZELTO_BENCH_QUIET_MS).
- peak memory: VmHWM of the process (the kernel's high-water mark of its resident set).
Each program gets its own fresh HOME (and XDG dirs) for the whole run, no session bus, GSettings in
memory and no accessibility bus, so all start alike and none hands off to another instance. Runs
go round-robin over the programs so that load from elsewhere falls on all of them alike; one
untimed start of each comes first to bring its libraries into the page cache. Each program is
killed (SIGKILL to its process group) after each measurement.
"""
import argparse
import os
import select
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display, error
from Xlib.ext import xtest

QUIET = float(os.environ.get("ZELTO_BENCH_QUIET_MS", "500")) / 1000
BUSY_SHARE = 0.2
SAMPLE = 0.01
# A bus address that fails at once: nothing autolaunches a bus, nothing waits for one.
NO_BUS = "unix:path=/nonexistent/zelto-bench-no-session-bus"


def now():
    return time.perf_counter()


# ---------------------------------------------------------------------------------------------
# The process, seen through /proc

def cpu_ns(pid):
    total = 0
    try:
        tids = os.listdir("/proc/%d/task" % pid)
    except OSError:
        return None
    for tid in tids:
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                total += int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # the thread ended between the listing and the read
    return total


def status_kib(pid, field):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def bytes_read(pid):
    try:
        with open("/proc/%d/io" % pid) as f:
            for line in f:
                if line.startswith("rchar:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def wait_idle(proc, since, timeout):
    """Returns the moment the process last did work, once it has done none for QUIET seconds;
    None on timeout or when it exits."""
    last_busy = since
    prev_t, prev = now(), cpu_ns(proc.pid)
    while True:
        time.sleep(SAMPLE)
        t, c = now(), cpu_ns(proc.pid)
        if c is None or prev is None or proc.poll() is not None:
            return None
        if c - prev > BUSY_SHARE * (t - prev_t) * 1e9:
            last_busy = t
        prev_t, prev = t, c
        if t - last_busy >= QUIET:
            return last_busy
        if t - since > timeout:
            return None


# ---------------------------------------------------------------------------------------------
# The X side

class Screen:
    def __init__(self):
        self.d = display.Display()
        # A window may be gone by the time it is asked about; such errors are expected.
        self.d.set_error_handler(lambda *args: None)
        self.root = self.d.screen().root
        self.root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self.pid_atom = self.d.intern_atom("_NET_WM_PID")
        self.name_atom = self.d.intern_atom("_NET_WM_NAME")
        self.d.sync()

    def drain(self):
        while self.d.pending_events():
            self.d.next_event()

    def window_pid(self, w):
        try:
            p = w.get_full_property(self.pid_atom, X.AnyPropertyType)
        except error.XError:
            return None
        return int(p.value[0]) if p is not None and len(p.value) else None

    def title(self, w):
        try:
            p = w.get_full_property(self.name_atom, X.AnyPropertyType)
            if p is not None:
                v = p.value
                return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)
            return w.get_wm_name() or ""
        except error.XError:
            return ""

    def wait_mapped(self, proc, t0, timeout):
        """Returns (moment, window) of the first top-level window of proc being mapped."""
        deadline = t0 + timeout
        while True:
            while self.d.pending_events():
                ev = self.d.next_event()
                t = now()
                if ev.type == X.CreateNotify and not ev.override:
                    w = ev.window
                    w.change_attributes(event_mask=X.StructureNotifyMask)
                    # It may have been mapped before it was watched.
                    try:
                        mapped = w.get_attributes().map_state != X.IsUnmapped
                    except error.XError:
                        continue
                    if mapped and self.window_pid(w) == proc.pid:
                        return t, w
                elif ev.type == X.MapNotify and not ev.override:
                    if self.window_pid(ev.window) == proc.pid:
                        return t, ev.window
            if proc.poll() is not None:
                raise RuntimeError("exited (status %s) before showing a window" % proc.returncode)
            left = deadline - now()
            if left <= 0:
                return None, None
            select.select([self.d.fileno()], [], [], min(left, 0.005))

    def activate(self, w):
        subprocess.run(["xdotool", "windowactivate", "--sync", str(w.id)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)
        subprocess.run(["xdotool", "windowfocus", "--sync", str(w.id)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10)

    def keys(self, *names):
        """Presses the keys together and lets them go, through XTEST (as a real keyboard would)."""
        codes = [self.d.keysym_to_keycode(XK.string_to_keysym(n)) for n in names]
        for c in codes:
            xtest.fake_input(self.d, X.KeyPress, c)
        for c in reversed(codes):
            xtest.fake_input(self.d, X.KeyRelease, c)
        self.d.sync()


# ---------------------------------------------------------------------------------------------
# Programs

class Program:
    def __init__(self, entry, workdir):
        self.name, _, command = entry.partition("=")
        self.argv = shlex.split(command or self.name)
        if "/" in self.argv[0]:
            self.argv[0] = os.path.abspath(self.argv[0])  # programs start in their own HOME
        self.present = shutil.which(self.argv[0]) is not None
        self.home = os.path.join(workdir, "home-" + self.name)
        self.log = os.path.join(workdir, self.name + ".log")

    def env(self):
        h = self.home
        env = dict(os.environ)
        for k in ("SESSION_MANAGER", "LC_ALL", "GTK_MODULES"):
            env.pop(k, None)
        env.update(HOME=h, XDG_CONFIG_HOME=h + "/.config", XDG_CACHE_HOME=h + "/.cache",
                   XDG_DATA_HOME=h + "/.local/share", XDG_STATE_HOME=h + "/.local/state",
                   XDG_RUNTIME_DIR=h + "/run", DBUS_SESSION_BUS_ADDRESS=NO_BUS,
                   GSETTINGS_BACKEND="memory", NO_AT_BRIDGE="1", GTK_A11Y="none",
                   LANG="C.UTF-8")
        return env

    def prepare(self):
        shutil.rmtree(self.home, ignore_errors=True)
        os.makedirs(self.home + "/run", mode=0o700)

    def start(self, files=()):
        with open(self.log, "ab") as log:
            return subprocess.Popen(self.argv + list(files), env=self.env(), cwd=self.home,
                                    stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                    start_new_session=True)


def stop(proc):
    try:
        os.killpg(proc.pid, signal.SIGKILL)
    except ProcessLookupError:
        pass
    proc.wait()


def median(xs):
    return statistics.median(xs) if xs else None


def fmt_ms(x):
    return "n/a" if x is None else "%.0f" % (x * 1000)


def fmt_mib(kib):
    return "n/a" if kib is None else "%.1f" % (kib / 1024)


def ratio(a, b):
    return "n/a" if a is None or b is None or b == 0 else "%.2f" % (a / b)


def table(header, rows, left_last=False):
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    last = len(header) - 1 if left_last else 0
    line = lambda r: "  ".join(str(c).ljust(w) if i in (0, last) else str(c).rjust(w)
                               for i, (c, w) in enumerate(zip(r, widths))).rstrip()
    print(line(header))
    print("  ".join("-" * w for w in widths))
    for r in rows:
        print(line(r))


def say(*args):
    print(*args, file=sys.stderr, flush=True)


# ---------------------------------------------------------------------------------------------
# Start-up

def one_start(scr, prog, timeout, verbose):
    scr.drain()
    t0 = now()
    proc = prog.start()
    try:
        t_map, w = scr.wait_mapped(proc, t0, timeout)
        if t_map is None:
            return None
        t_idle = wait_idle(proc, t_map, timeout)
        hwm = status_kib(proc.pid, "VmHWM")
        if verbose:
            say("  %s: mapped %s ms, idle %s ms, %s MiB, window %#x %r"
                % (prog.name, fmt_ms(t_map - t0), fmt_ms(t_idle and t_idle - t0), fmt_mib(hwm),
                   w.id, scr.title(w)))
        return (t_map - t0, None if t_idle is None else t_idle - t0, hwm)
    finally:
        stop(proc)


def startup(args, progs, scr):
    results = {p.name: [] for p in progs}
    for p in progs:
        if p.present:
            p.prepare()
            one_start(scr, p, args.timeout, args.verbose)  # untimed: page cache, first-run files
    for r in range(args.runs):
        say("round %d of %d" % (r + 1, args.runs))
        for p in progs:
            if p.present:
                res = one_start(scr, p, args.timeout, args.verbose)
                if res is not None:
                    results[p.name].append(res)

    print("Start-up to the top-level window mapped; median of %d runs; idle = until the process "
          "stops working (%d ms quiet, not counted); peak RSS = VmHWM, median." % (args.runs, QUIET * 1000))
    rows, med = [], {}
    for p in progs:
        rs = results[p.name]
        if not p.present:
            rows.append([p.name, "not installed", "", "", "", ""])
            continue
        if not rs:
            rows.append([p.name, "no window", "", "", "", ""])
            continue
        maps = [x[0] for x in rs]
        idles = [x[1] for x in rs if x[1] is not None]
        hwms = [x[2] for x in rs if x[2] is not None]
        med[p.name] = median(maps)
        rows.append([p.name, fmt_ms(median(maps)), fmt_ms(min(maps)), fmt_ms(max(maps)),
                     fmt_ms(median(idles)), fmt_mib(median(hwms))])
    table(["program", "median ms", "min ms", "max ms", "idle ms", "peak RSS MiB"], rows)
    first = progs[0].name
    print()
    for p in progs[1:]:
        print("%s/%s start-up: %s" % (first, p.name, ratio(med.get(first), med.get(p.name))))


# ---------------------------------------------------------------------------------------------
# Open and save

def one_open_save(scr, prog, pristine, workdir, args):
    """Returns a dict: open (s), open_hwm (KiB), save (s), hwm (KiB), note."""
    path = os.path.join(workdir, "doc-" + prog.name + ".html")
    shutil.copyfile(pristine, path)
    size = os.path.getsize(path)
    res = {"map": None, "open": None, "open_hwm": None, "save": None, "hwm": None, "note": ""}
    scr.drain()
    t0 = now()
    proc = prog.start([path])
    try:
        t_map, w = scr.wait_mapped(proc, t0, args.timeout)
        if t_map is None:
            res["note"] = "no window"
            return res
        res["map"] = t_map - t0
        t_idle = wait_idle(proc, t_map, args.timeout)
        if t_idle is None:
            res["note"] = "not idle within %d s" % args.timeout
            return res
        rchar = bytes_read(proc.pid)
        if rchar is None or rchar < size:
            res["note"] = "did not load the file (read %s of %d bytes)" % (rchar, size)
            return res
        res["open"] = t_idle - t0
        res["open_hwm"] = status_kib(proc.pid, "VmHWM")

        # Save: one typed letter first, so that no program can skip writing an unchanged file.
        scr.activate(w)
        scr.keys("Control_L", "Home")
        scr.keys("x")
        if wait_idle(proc, now(), args.timeout) is None:
            res["note"] = "not idle after typing"
            return res
        before = os.stat(path)
        t1 = now()
        scr.keys("Control_L", "s")
        deadline = t1 + args.save_timeout
        while True:
            st = os.stat(path)
            if (st.st_mtime_ns, st.st_ino) != (before.st_mtime_ns, before.st_ino) \
                    and st.st_size == size + 1:
                t_saved = now()
                break
            if now() > deadline or proc.poll() is not None:
                t_saved = None
                break
            time.sleep(0.002)
        if t_saved is None:
            res["note"] = "file not written within %d s of Ctrl+S" % args.save_timeout
            return res
        wait_idle(proc, t_saved, args.timeout)
        res["hwm"] = status_kib(proc.pid, "VmHWM")
        with open(pristine, "rb") as a, open(path, "rb") as b:
            if b.read() != b"x" + a.read():
                res["note"] = "saved text differs from the file with an x in front"
                return res
        res["save"] = t_saved - t1
        if args.verbose:
            say("  %s: open %s ms (mapped %s), %s MiB; save %s ms, peak %s MiB; window %r"
                % (prog.name, fmt_ms(res["open"]), fmt_ms(t_map - t0), fmt_mib(res["open_hwm"]),
                   fmt_ms(res["save"]), fmt_mib(res["hwm"]), scr.title(w)))
        return res
    finally:
        stop(proc)
        if os.path.exists(path):
            os.remove(path)


def spread(xs):
    return "%s (%s-%s)" % (fmt_ms(median(xs)), fmt_ms(min(xs)), fmt_ms(max(xs))) if xs else "n/a"


def open_save(args, progs, scr, workdir):
    for p in progs:
        if p.present:
            p.prepare()
            one_start(scr, p, args.timeout, False)  # untimed: libraries into the page cache
    first = progs[0].name
    print("window = start to window mapped; open = start with the file to idle after loading it "
          "(%d ms quiet, not counted); save = Ctrl+S to the file fully written; RSS = VmHWM "
          "after open and after save (peak)." % (QUIET * 1000))
    for f in args.file:
        size = os.path.getsize(f)
        results = {p.name: [] for p in progs}
        for r in range(args.runs):
            say("%s: round %d of %d" % (os.path.basename(f), r + 1, args.runs))
            for p in progs:
                if p.present:
                    res = one_open_save(scr, p, f, workdir, args)
                    if res["note"]:
                        say("  %s: %s" % (p.name, res["note"]))
                    results[p.name].append(res)
        print()
        print("%s: %d bytes (%.1f MiB), %d lines; median of %d runs (min-max)"
              % (os.path.basename(f), size, size / 2**20, sum(1 for _ in open(f, "rb")), args.runs))
        rows, med = [], {}
        for p in progs:
            if not p.present:
                rows.append([p.name, "not installed", "", "", "", "", ""])
                continue
            rs = results[p.name]
            maps = [x["map"] for x in rs if x["map"] is not None]
            opens = [x["open"] for x in rs if x["open"] is not None]
            saves = [x["save"] for x in rs if x["save"] is not None]
            ohwm = [x["open_hwm"] for x in rs if x["open_hwm"] is not None]
            hwm = [x["hwm"] for x in rs if x["hwm"] is not None]
            notes = sorted({x["note"] for x in rs if x["note"]})
            med[p.name] = (median(opens), median(saves), median(hwm) or median(ohwm))
            rows.append([p.name, fmt_ms(median(maps)), spread(opens), fmt_mib(median(ohwm)),
                         spread(saves), fmt_mib(median(hwm)), "; ".join(notes)])
        table(["program", "window ms", "open ms", "RSS after open MiB", "save ms", "peak RSS MiB",
               "note"], rows, left_last=True)
        # zelto, and a variant of it ("zelto-no-dict"), each against the programs that are not zelto.
        ours = [p.name for p in progs if p.name == first or p.name.startswith(first + "-")]
        for mine in ours:
            for p in progs:
                if p.name in ours:
                    continue
                a, b = med.get(mine, (None,) * 3), med.get(p.name, (None,) * 3)
                print("%s/%s: open %s, save %s, peak RSS %s"
                      % (mine, p.name, ratio(a[0], b[0]), ratio(a[1], b[1]), ratio(a[2], b[2])))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("mode", choices=["startup", "open-save"])
    ap.add_argument("programs", nargs="+", metavar="NAME=COMMAND")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--file", action="append", default=[])
    ap.add_argument("--timeout", type=float, default=300, help="seconds to wait for a window or idle")
    ap.add_argument("--save-timeout", type=float, default=60)
    ap.add_argument("--workdir")
    ap.add_argument("-v", "--verbose", action="store_true")
    args = ap.parse_args()
    workdir = args.workdir or tempfile.mkdtemp(prefix="zelto-bench-")
    os.makedirs(workdir, exist_ok=True)
    progs = [Program(s, workdir) for s in args.programs]
    scr = Screen()
    if args.mode == "startup":
        startup(args, progs, scr)
    else:
        open_save(args, progs, scr, workdir)
    for p in progs:
        shutil.rmtree(p.home, ignore_errors=True)
    say("program output: %s/*.log" % workdir)


if __name__ == "__main__":
    main()
