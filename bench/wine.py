"""Start-up of the Windows build under Wine, against a bare Qt window built
with the same Qt for Windows, and the size of each .exe.

Wine runs on a private Xvfb (tests/support/xsession.py) with openbox as its
window manager: without one, Wine waits 2 s at every window close. Wine's own
start is kept out of the figures and is the same for every program:

- the prefix is one of the benchmark's own (wine-bench in Tolvek's cache,
  made once by cmake/windows/wine-run --prepare, with its font
  replacements), so that nobody else's programs share its wineserver;
- its wineserver is started before the first program and kept (-p), and
  with it Wine's system processes (services.exe, explorer.exe, the device
  drivers), which a first program starts and which stay while it lives;
- every program starts twice before the rounds (the page cache, Wine's and
  fontconfig's caches).

Each program is then the Wine loader (wine64, without Debian's wrapper
script) started with the .exe, which Wine runs in that very process. The
time runs from just before the fork to the moment the first top-level window
of that process (_NET_WM_PID) is mapped, and to the moment it has been drawn,
as timing.py measures it on Linux. With openbox the program's X window is
its client area, inside openbox's frame. Each round starts every program once
next to one start of the bare Qt window, in random order; the table gives
medians.
"""

import glob
import os
import shutil
import statistics
import subprocess
import time

import timing  # bench/timing.py
import wineprefix  # tests/support/wineprefix.py, on PYTHONPATH (tools/bench)
import xsession

WINE = wineprefix.LOADER
WINESERVER = "/usr/lib/wine/wineserver64"
TIMEOUT = 30.0
QUIET = 0.1  # seconds without drawing after a program has ended


def prefix_path():
    return os.path.join(wineprefix.cache(), "wine-bench")


def why_not(windows_bin, programs):
    """Why start-up under Wine cannot be measured, or None when it can."""
    for path in (WINE, WINESERVER):
        if not os.access(path, os.X_OK):
            return f"no {path} (install the Debian packages wine and wine64)"
    if not shutil.which("openbox"):
        return "no openbox (install the Debian package openbox)"
    missing = [p for p in programs + ["baseline_qt"]
               if not os.path.isfile(os.path.join(windows_bin, p + ".exe"))]
    if missing:
        return (f"no Windows build in {os.path.dirname(windows_bin)} ({', '.join(m + '.exe' for m in missing)} "
                "missing; ./tolvek windows makes it)")
    return None


class Error(xsession.SessionError):
    """Wine, or a program under it, did not do what the measurement awaits."""


class WineDesktop(xsession.Closing):
    """Xvfb, openbox and a kept wineserver of the benchmark's prefix."""

    def __init__(self, prefix):
        # The prefix and its font replacements; wine-run waits for its own
        # wineserver to end, so this comes before ours starts.
        self.prefix = wineprefix.prepare(prefix)
        self._timer = None
        self._server = None
        self.session = xsession.XSession(black_root=True, buses=False, window_manager=True)
        # Wine's menu builder off: nothing of the prefix reaches the Linux user's menus.
        overrides = ";".join(filter(None, [os.environ.get("WINEDLLOVERRIDES"), "winemenubuilder.exe=d"]))
        self.env = dict(self.session.env, WINEPREFIX=self.prefix, WINEDEBUG="-all", WINELOADER=WINE,
                        WINESERVER=WINESERVER, WINEDLLOVERRIDES=overrides)
        self._start_or_close(self._start_server)

    @property
    def display_name(self):
        return self.session.display_name

    def _wait(self, what, probe, describe, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not probe():
            if time.monotonic() >= deadline:
                raise Error(f"expected {what} within {timeout:g} s; seen: {describe()}")
            time.sleep(0.05)

    def _start_server(self):
        # The socket that the loader looks for, named by the prefix's device
        # and inode, in /tmp/.wine-UID or (Debian's) a /tmp/wine-XXXXXX of its
        # own. A loader that finds none starts a server of its own, one that
        # ends with its last program.
        st = os.stat(self.prefix)
        server = f"server-{st.st_dev:x}-{st.st_ino:x}"
        tmp = os.environ.get("TMPDIR", "/tmp")
        sockets = [f"/tmp/.wine-{os.getuid()}/{server}/socket", f"{tmp}/wine-*/{server}/socket"]
        self._server = self.session.spawn([WINESERVER, "-f", "-p"], self.env, log="wineserver.log")
        self._wait("the wineserver's socket",
                   lambda: any(glob.glob(s) for s in sockets) or self._server.poll() is not None,
                   lambda: self.session.log_tail("wineserver.log"))
        if self._server.poll() is not None:
            raise Error(f"the wineserver of {self.prefix} ended at once (another benchmark running?): "
                        f"{self.session.log_tail('wineserver.log')}")
        self._timer = timing.Timer(self, of_pid=True, timeout=TIMEOUT, quiet=QUIET)

    def close(self):
        if self._server is not None and self._server.poll() is None:
            # Ends the prefix's processes and lets the server write its registry.
            subprocess.run([WINESERVER, "-k"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
            try:
                self._server.wait(10)
            except subprocess.TimeoutExpired:
                pass
        if self._timer is not None:
            self._timer.close()
        self.session.close()

    def startup(self, exe):
        """Seconds from the fork to the process's first top-level window
        mapped, and to it drawn."""
        return self._timer.startup([WINE, exe])


# --- the run and its tables --------------------------------------------------

def startup(subjects, baseline, runs, rng, say):
    """subjects: (name, .exe); baseline: the bare Qt window's .exe. Returns the
    mapped and drawn times by name: lists of `runs` for each program, four
    times as many for the bare Qt window."""
    mapped, drawn = {}, {}
    everything = list(subjects) + [("bare Qt", baseline)]
    with WineDesktop(prefix_path()) as d:
        for _ in range(2):  # Wine's system processes, the caches
            for _, exe in everything:
                d.startup(exe)
        for round_ in range(runs):
            order = list(subjects)
            rng.shuffle(order)
            for name, exe in order:
                visit = [(name, exe), ("bare Qt", baseline)]
                rng.shuffle(visit)
                for who, where in visit:
                    m, w = d.startup(where)
                    mapped.setdefault(who, []).append(m)
                    drawn.setdefault(who, []).append(w)
            if (round_ + 1) % 10 == 0:
                say(f"start-up under Wine: {round_ + 1} of {runs} rounds")
    return mapped, drawn


def table(names, mapped, drawn):
    ms = lambda values: statistics.median(values) * 1000
    qt = ms(drawn["bare Qt"])
    rows = ["| Program | runs | first window mapped | mapped and drawn | **× bare Qt** |",
            "|---|---:|---:|---:|---:|"]
    for name in names + ["bare Qt"]:
        w = ms(drawn[name])
        rows.append(f"| {name} | {len(drawn[name])} | {ms(mapped[name]):.1f} ms | {w:.1f} ms | **{w / qt:.2f}×** |")
    return "\n".join(rows)


def sizes_table(names, windows_bin):
    sizes = {name: os.path.getsize(os.path.join(windows_bin, exe + ".exe"))
             for name, exe in [(n, n) for n in names] + [("bare Qt", "baseline_qt")]}
    rows = ["| Program | .exe | bytes | MiB | × bare Qt |", "|---|---|---:|---:|---:|"]
    for name, size in sizes.items():
        exe = ("baseline_qt" if name == "bare Qt" else name) + ".exe"
        rows.append(f"| {name} | {exe} | {size:,} | {size / 1024 / 1024:.2f} | {size / sizes['bare Qt']:.3f}× |")
    return "\n".join(rows)
