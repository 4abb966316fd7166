"""Start-up time and peak memory of the programs on a private X server.

A Desktop starts a private X session (tests/support/xsession.py, on
PYTHONPATH: Xvfb with a black root and no window manager, a D-Bus session bus
and the accessibility bus launcher, as a desktop session has them) and ends
it in close(). On it:

- startup(argv) starts a program and returns the time from just before the
  fork to the moment its first top-level window is mapped, and to the moment
  that window has been drawn: its picture on the screen is no longer of one
  colour. A window without a background shows the black root, and one with a
  plain background shows that colour, until the program draws into it. The
  X server's DAMAGE events say when to look again; the test window is read
  back with GetImage.
- peak_memory(argv, script) starts a program, does its main action with key
  presses sent through XTEST (Return, Space, digits), waits for the screen to
  settle and returns the peak resident set (VmHWM) of the process.

Without a window manager each top-level window is a child of the root window
and nobody gives it the focus: the script gives it to the newest window before
it types, as a window manager would on map.
"""

import select
import signal
import subprocess
import time

import xsession

try:
    from Xlib import X, XK, display as xdisplay, error as xerror
    from Xlib.ext import damage, xtest
except ImportError as exc:  # pragma: no cover - depends on the machine
    raise SystemExit(f"python3-xlib is missing ({exc}); install the Debian package python3-xlib")

TIMEOUT = 20.0  # seconds for any one wait
SETTLE = 0.3    # seconds without drawing after which the screen counts as settled


class BenchError(RuntimeError):
    """A program did not do what a measurement waits for."""


class Desktop:
    def __init__(self, width=1280, height=1024, screen_reader=False):
        """screen_reader: a screen-reader user's desktop, where the
        accessibility bus runs from the start and says a screen reader is on,
        so that the programs turn on their accessibility bridge. Otherwise the
        bus is off as on a desktop without a screen reader: the programs ask
        it whether to turn on their bridge."""
        self._session = xsession.XSession(width, height, black_root=True, accessibility_now=screen_reader)
        self.env = self._session.env
        if screen_reader:
            self._say_screen_reader_on()
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    def _say_screen_reader_on(self):
        """Sets the accessibility bus's ScreenReaderEnabled, as a screen reader does."""
        from gi.repository import Gio, GLib
        conn = Gio.DBusConnection.new_for_address_sync(
            self.env["DBUS_SESSION_BUS_ADDRESS"],
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        try:
            conn.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                           GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                                  GLib.Variant("b", True))),
                           None, Gio.DBusCallFlags.NONE, 2000, None)
        finally:
            conn.close_sync(None)

    def _start(self):
        self._x = xdisplay.Display(self.env["DISPLAY"])
        if not self._x.has_extension("DAMAGE") or not self._x.has_extension("XTEST"):
            raise BenchError("the X server lacks the DAMAGE or XTEST extension")
        self._x.damage_query_version()
        # A window may be gone by the time its DAMAGE object is made; the
        # error that this gives back is no concern of a measurement.
        self._x.set_error_handler(lambda error, request: None)
        self._root = self._x.screen().root
        self._root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._x.sync()
        self._alive = set()
        self._maps = []

    def close(self):
        x = getattr(self, "_x", None)
        if x is not None:
            try:
                x.close()
            except Exception:
                pass
            self._x = None
        self._session.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- the X side --------------------------------------------------------

    def _pump(self, timeout):
        """Reads the events that arrive within timeout seconds (returning at
        the first batch) and returns the ids of the windows drawn into. Keeps
        the top-level windows that exist (self._alive) and those mapped but
        not yet taken by _next_window (self._maps, with the time seen)."""
        if not self._x.pending_events():
            ready, _, _ = select.select([self._x.fileno()], [], [], max(timeout, 0))
            if not ready:
                return None
        now = time.perf_counter()
        drawn = []
        while self._x.pending_events():
            event = self._x.next_event()
            if event.type == X.CreateNotify and event.parent == self._root:
                self._alive.add(event.window.id)
                # Reported for every drawing into the window, from now on.
                event.window.damage_create(damage.DamageReportRawRectangles)
            elif event.type == X.DestroyNotify and event.event == self._root:
                self._alive.discard(event.window.id)
            elif event.type == X.MapNotify and event.event == self._root and not event.override:
                self._maps.append((event.window, now))
            elif event.type == self._x.extension_event.DamageNotify:
                drawn.append(event.drawable.id)
        return drawn

    def _drawn(self, window):
        """True once the window's picture on the screen has more than one colour."""
        try:
            g = window.get_geometry()
            image = self._root.get_image(g.x, g.y, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
        except (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch):
            return False
        data = image.data
        pixel = len(data) // (g.width * g.height)
        return data != data[:pixel] * (g.width * g.height)

    def _launch(self, argv, env=None):
        self._x.sync()
        while self._pump(0) is not None:
            pass
        self._maps = []
        started = time.perf_counter()
        proc = subprocess.Popen(argv, env=dict(self.env, **(env or {})), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True, close_fds=True)
        return proc, started

    def _next_window(self, proc, timeout=TIMEOUT):
        """Waits for the next top-level window to be mapped; returns (window, time seen)."""
        deadline = time.monotonic() + timeout
        while not self._maps:
            self._pump(min(deadline - time.monotonic(), 0.1))
            if self._maps:
                break
            if proc.poll() is not None:
                raise BenchError(f"{proc.args[0]} ended with status {proc.returncode} before showing a window")
            if time.monotonic() >= deadline:
                raise BenchError(f"{proc.args[0]} showed no window within {timeout:g} s")
        return self._maps.pop(0)

    def _wait_drawn(self, window, timeout=TIMEOUT, uniform_ok=False):
        """Waits until the window is drawn and returns the time. With uniform_ok
        a window of one colour counts as drawn once nothing has been drawn
        into it for SETTLE seconds (an empty window in its background colour)."""
        deadline = time.monotonic() + timeout
        last = time.perf_counter()
        if self._drawn(window):
            return last
        while True:
            wait = deadline - time.monotonic()
            drawn = self._pump(min(wait, SETTLE) if uniform_ok else wait)
            if drawn is None and uniform_ok:
                return last
            if drawn and window.id in drawn:
                last = time.perf_counter()
                if self._drawn(window):
                    return last
            if time.monotonic() >= deadline:
                raise BenchError(f"window {window.id:#x} was not drawn within {timeout:g} s")

    def _settle(self, timeout=TIMEOUT):
        """Waits until nothing has been drawn for SETTLE seconds."""
        deadline = time.monotonic() + timeout
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < SETTLE:
            if self._pump(SETTLE - (time.monotonic() - quiet_since)):
                quiet_since = time.monotonic()
            if time.monotonic() >= deadline:
                raise BenchError("the screen did not settle")

    def _keys(self, window, names):
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self._x.sync()
        for name in names:
            keycode = self._x.keysym_to_keycode(XK.string_to_keysym(name))
            if not keycode:
                raise BenchError(f"no key for {name!r}")
            xtest.fake_input(self._x, X.KeyPress, keycode)
            xtest.fake_input(self._x, X.KeyRelease, keycode)
        self._x.sync()

    def _stop(self, proc):
        """Ends the program, with its group, at once and waits until the X
        server has destroyed its windows."""
        xsession.end_group(proc, first=signal.SIGKILL)
        deadline = time.monotonic() + 5
        while self._alive and time.monotonic() < deadline:
            self._pump(0.1)

    # --- measurements --------------------------------------------------------

    def startup(self, argv, env=None):
        """Seconds from the fork to the first window mapped, and to it drawn;
        env adds to the desktop's environment."""
        proc, started = self._launch(argv, env)
        try:
            window, mapped = self._next_window(proc)
            drawn = self._wait_drawn(window)
        finally:
            self._stop(proc)
        return mapped - started, drawn - started

    def peak_memory(self, argv, script, env=None):
        """Runs script, a list of steps, and returns the peak resident set in bytes:
        ("window",) waits for the next window to be mapped and drawn,
        ("empty window",) the same for a window that may stay of one colour,
        ("keys", name, ...) presses keys in the newest window,
        ("settle",) waits until nothing is drawn for a while."""
        proc, _ = self._launch(argv, env)
        window = None
        try:
            for step in script:
                if step[0] in ("window", "empty window"):
                    window, _ = self._next_window(proc)
                    self._wait_drawn(window, uniform_ok=step[0] == "empty window")
                elif step[0] == "keys":
                    self._keys(window, step[1:])
                elif step[0] == "settle":
                    self._settle()
                else:
                    raise ValueError(f"unknown step {step!r}")
            if proc.poll() is not None:
                raise BenchError(f"{argv[0]} ended with status {proc.returncode} during its main action")
            with open(f"/proc/{proc.pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1]) * 1024
            raise BenchError("no VmHWM in /proc/PID/status")
        finally:
            self._stop(proc)
