"""Start-up of the Windows build under Wine, against a bare Qt window built
with the same Qt for Windows, and the size of each .exe.

Wine runs on a private Xvfb (tests/support/xsession.py) with openbox as its
window manager: without one, Wine waits 2 s at every window close. Wine's own
start is kept out of the figures and is the same for every program:

- the prefix is one of the benchmark's own (~/.cache/tolvek/wine-bench,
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
of that process (_NET_WM_PID) is mapped, and to the moment it has been drawn:
its picture is no longer one colour, looked at again whenever the X server's
DAMAGE events say it was drawn into, as tests/support/desktop.py does without
a window manager. With openbox the program's X window is its client area,
inside openbox's frame. Each round starts every program once next to one
start of the bare Qt window, in random order; the table gives medians.
"""

import glob
import os
import select
import shutil
import signal
import statistics
import subprocess
import time

import xsession  # tests/support/xsession.py, on PYTHONPATH (tools/bench)
from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.ext import damage

WINE = "/usr/lib/wine/wine64"          # Debian's wine64: the loader itself
WINESERVER = "/usr/lib/wine/wineserver64"
TIMEOUT = 30.0
QUIET = 0.1  # seconds without events after a program has ended


def prefix_path():
    cache = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(cache, "tolvek", "wine-bench")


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


class WineDesktop:
    """Xvfb, openbox and a kept wineserver of the benchmark's prefix."""

    def __init__(self, prefix):
        self.prefix = prefix
        wine_run = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake", "windows", "wine-run")
        # The prefix and its font replacements; wine-run waits for its own
        # wineserver to end, so this comes before ours starts.
        subprocess.run([wine_run, "--prepare"], env=dict(os.environ, WINEPREFIX=prefix), check=True,
                       stdout=subprocess.DEVNULL)
        self._watch = None
        self._server = None
        self.session = xsession.XSession(black_root=True, buses=False)
        try:
            # Wine's menu builder off: nothing of the prefix reaches the Linux user's menus.
            overrides = ";".join(filter(None, [os.environ.get("WINEDLLOVERRIDES"), "winemenubuilder.exe=d"]))
            self.env = dict(self.session.env, WINEPREFIX=prefix, WINEDEBUG="-all", WINELOADER=WINE,
                            WINESERVER=WINESERVER, WINEDLLOVERRIDES=overrides)
            self.session.spawn([shutil.which("openbox"), "--sm-disable"], log="openbox.log")
            self._x = xdisplay.Display(self.session.display_name)
            self._wait("openbox to manage the screen", self._window_manager_up,
                       lambda: self.session.log_tail("openbox.log"))
            self._start_server()
            self._watch = _ClientWatch(self.session.display_name)
        except BaseException:
            self.close()
            raise

    def _wait(self, what, probe, describe, timeout=10.0):
        deadline = time.monotonic() + timeout
        while not probe():
            if time.monotonic() >= deadline:
                raise Error(f"expected {what} within {timeout:g} s; seen: {describe()}")
            time.sleep(0.05)

    def _window_manager_up(self):
        prop = self._x.screen().root.get_full_property(self._x.intern_atom("_NET_SUPPORTING_WM_CHECK"),
                                                       Xatom.WINDOW)
        return prop is not None and len(prop.value) > 0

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

    def close(self):
        if self._server is not None and self._server.poll() is None:
            # Ends the prefix's processes and lets the server write its registry.
            subprocess.run([WINESERVER, "-k"], env=self.env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=30)
            try:
                self._server.wait(10)
            except subprocess.TimeoutExpired:
                pass
        if self._watch is not None:
            self._watch.close()
        self.session.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def startup(self, exe):
        """Seconds from the fork to the process's first top-level window
        mapped, and to it drawn."""
        self._watch.forget()
        started = time.perf_counter()
        proc = subprocess.Popen([WINE, exe], env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True, close_fds=True)
        try:
            window, mapped = self._watch.next_window(proc)
            drawn = self._watch.wait_drawn(window)
        finally:
            xsession.end_group(proc, first=signal.SIGKILL)
            self._watch.wait_gone(proc.pid)
        return mapped - started, drawn - started


class _ClientWatch:
    """A connection of its own to the X server that follows the windows made
    on the root window (the programs' and openbox's frames), their mapping
    and the drawing into them (DAMAGE)."""

    def __init__(self, display_name):
        self._x = xdisplay.Display(display_name)
        if not self._x.has_extension("DAMAGE"):
            raise Error("the X server lacks the DAMAGE extension")
        self._x.damage_query_version()
        # A window may be gone by the time it is asked about.
        self._x.set_error_handler(lambda error, request: None)
        self._root = self._x.screen().root
        self._root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._pid_atom = self._x.intern_atom("_NET_WM_PID")
        self._x.sync()
        self._alive = set()
        self._maps = []

    def close(self):
        self._x.close()

    def _follow(self, window, now):
        """A new window on the root: its own map events and its drawing from
        now on. One mapped before this reached the server counts as mapped now."""
        window.change_attributes(event_mask=X.StructureNotifyMask)
        window.damage_create(damage.DamageReportRawRectangles)
        try:
            if window.get_attributes().map_state != X.IsUnmapped:
                self._maps.append((window, now))
        except (xerror.BadWindow, xerror.BadDrawable):
            pass

    def _pump(self, timeout):
        """Reads the events that arrive within timeout seconds (returning at
        the first batch) and returns the ids of the windows drawn into."""
        if not self._x.pending_events():
            ready, _, _ = select.select([self._x.fileno()], [], [], max(timeout, 0))
            if not ready:
                return None
        now = time.perf_counter()
        drawn = []
        while self._x.pending_events():
            event = self._x.next_event()
            if event.type == X.CreateNotify and event.parent == self._root:
                if not event.override:
                    self._alive.add(event.window.id)
                    self._follow(event.window, now)
            elif event.type == X.DestroyNotify:
                self._alive.discard(event.window.id)
            elif event.type == X.MapNotify and event.event == event.window and event.window.id in self._alive:
                self._maps.append((event.window, now))
            elif event.type == self._x.extension_event.DamageNotify:
                drawn.append(event.drawable.id)
        return drawn

    def _pid(self, window):
        try:
            prop = window.get_full_property(self._pid_atom, Xatom.CARDINAL)
        except (xerror.BadWindow, xerror.BadDrawable):
            return None
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def forget(self):
        """Reads what has happened so far; from now on only the windows made
        count (for next_window and wait_gone)."""
        self._x.sync()
        while self._pump(0) is not None:
            pass
        self._maps = []
        self._alive = set()

    def next_window(self, proc, timeout=TIMEOUT):
        """The first window of proc mapped: (window, time seen)."""
        deadline = time.monotonic() + timeout
        while True:
            while self._maps:
                window, seen = self._maps.pop(0)
                if self._pid(window) == proc.pid:
                    return window, seen
            if proc.poll() is not None:
                raise Error(f"{proc.args[-1]} ended with status {proc.returncode} before showing a window")
            if time.monotonic() >= deadline:
                raise Error(f"{proc.args[-1]} showed no window within {timeout:g} s")
            self._pump(min(deadline - time.monotonic(), 0.1))

    def _drawn(self, window):
        """True once the window's picture has more than one colour."""
        try:
            g = window.get_geometry()
            image = window.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        except (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch):
            return False
        data = image.data
        pixel = len(data) // (g.width * g.height)
        return data != data[:pixel] * (g.width * g.height)

    def wait_drawn(self, window, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        if self._drawn(window):
            return time.perf_counter()
        while True:
            drawn = self._pump(deadline - time.monotonic())
            if drawn and window.id in drawn:
                seen = time.perf_counter()
                if self._drawn(window):
                    return seen
            if time.monotonic() >= deadline:
                raise Error(f"window {window.id:#x} was not drawn within {timeout:g} s")

    def wait_gone(self, pid, timeout=10.0):
        """Waits until the windows of process pid made since forget() are
        destroyed, and openbox's frames (windows without a pid) with them, and
        then until the screen has been quiet a moment. Windows of Wine's own
        processes stay."""
        deadline = time.monotonic() + timeout
        owners = {}
        while time.monotonic() < deadline:
            for window in self._alive:
                if window not in owners:
                    owners[window] = self._pid(self._x.create_resource_object("window", window))
            if not any(owners[w] in (None, pid) for w in self._alive):
                break
            self._pump(0.1)
        while time.monotonic() < deadline and self._pump(QUIET) is not None:
            pass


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
