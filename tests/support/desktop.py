"""A private desktop for the end-to-end tests and the benchmarks.

A Desktop starts its own X session (xsession.py beside this file: Xvfb, a
D-Bus session bus and the accessibility bus launcher) and starts the built
programs on it. There is no window manager: every top-level window of a
program is a child of the root window, the X window is exactly its client
area, and nobody gives a new window the focus; the Desktop gives it where a
window manager would, before it sends keys through the X server (XTEST).

How the accessibility bus meets the programs, the `accessibility` argument:
- "read" (the end-to-end tests): the bus runs from the start and this
  process reads the programs over it (AT-SPI), as a screen reader does.
  start() starts a program with its accessibility bridge on and returns its
  App, which drives it with keys and reads from outside the process what it
  shows: window titles and sizes from the X server, and the texts of dialogs,
  labels, line edits and lists through AT-SPI.
- "screen reader": the bus runs from the start and says a screen reader is
  on, so that the programs turn on their bridge by themselves.
- "idle": the bus starts when first asked for, as on a desktop without a
  screen reader: the programs ask it whether to turn on their bridge.

The benchmarks (bench/run.py) measure on it:
- startup(argv) starts a program and returns the time from just before the
  fork to the moment its first top-level window is mapped, and to the moment
  that window has been drawn: its picture on the screen is no longer of one
  colour. A window without a background shows the root (black with
  black_root), and one with a plain background shows that colour, until the
  program draws into it. The X server's DAMAGE events say when to look
  again; the window is read back with GetImage. Between the fork and the
  window there is the program alone: no wrapper, no log.
- peak_memory(argv, script) starts a program, does its main action with key
  presses, waits for the screen to settle and returns the peak resident set
  (VmHWM) of the process.

Every wait fails with a DesktopError that says what was expected and what
was seen. close() ends everything the Desktop started, also after a failed or
interrupted run; Desktop.session is there for a test that starts a server of
its own on it.

One test process reads over one accessibility bus: the AT-SPI client library
binds to the first one it meets. Use desktop() for the shared one.
"""

import os
import select
import signal
import subprocess
import sys
import time
import warnings
from dataclasses import dataclass, field

import xsession

DEFAULT_TIMEOUT = 20.0
POLL_INTERVAL = 0.05
SETTLE = 0.3  # seconds without drawing after which the screen counts as settled
ACCESSIBILITY = ("read", "screen reader", "idle")


class DesktopError(xsession.SessionError):
    """A program, or the desktop, did not do what a test or a measurement awaits."""


try:
    from Xlib import X, XK, Xatom, display as xdisplay, error as xerror, protocol
    from Xlib.ext import damage, xtest
except ImportError as exc:  # pragma: no cover - depends on the machine
    raise DesktopError(f"python3-xlib is missing ({exc}); install the Debian package python3-xlib")


def wait_for(what, probe, describe, timeout=DEFAULT_TIMEOUT, pump=None, hopeless=None):
    """Polls probe() until it returns something other than None or False.

    On timeout, or as soon as hopeless() is true (the program has ended),
    raises DesktopError naming what was awaited and, through describe(), what
    was seen instead.
    """
    deadline = time.monotonic() + timeout
    while True:
        if pump is not None:
            pump()
        value = probe()
        if value is not None and value is not False:
            return value
        if hopeless is not None and hopeless():
            raise DesktopError(f"expected {what}; seen: {describe()}")
        if time.monotonic() >= deadline:
            raise DesktopError(f"expected {what} within {timeout:g} s; seen: {describe()}")
        time.sleep(POLL_INTERVAL)


@dataclass(frozen=True)
class WindowInfo:
    """A visible top-level X window: its title and its client area."""

    id: int
    title: str
    x: int
    y: int
    width: int
    height: int

    @property
    def size(self):
        return (self.width, self.height)


@dataclass
class Dialog:
    """What a screen reader finds in one top-level window of the program."""

    title: str
    window: WindowInfo
    labels: list = field(default_factory=list)
    buttons: list = field(default_factory=list)
    text_fields: list = field(default_factory=list)
    images: int = 0

    @property
    def texts(self):
        """The texts of the labels that show any (an icon-less icon label shows none)."""
        return [text for text in self.labels if text]


class Desktop:
    """An XSession, an X connection to it, and the programs started on it,
    ended by close()."""

    def __init__(self, width=1280, height=1024, accessibility="read", black_root=False):
        """black_root: the root window is black, so that a window that is not
        drawn yet shows one colour."""
        if accessibility not in ACCESSIBILITY:
            raise ValueError(f"accessibility is one of {ACCESSIBILITY}, not {accessibility!r}")
        self.accessibility = accessibility
        self._apps = []
        self._closed = False
        self._x = None
        self._watch = None
        self.session = xsession.XSession(width, height, black_root=black_root,
                                         accessibility_now=accessibility != "idle")
        try:
            self._start()
        except BaseException:
            self.close()
            raise

    # --- start and end -------------------------------------------------

    @property
    def display_name(self):
        return self.session.display_name

    @property
    def bus_address(self):
        return self.session.bus_address

    @property
    def env(self):
        """The environment of a program on this desktop."""
        return self.session.env

    def _start(self):
        self._x = xdisplay.Display(self.display_name)
        if self.accessibility == "read":
            self._start_reading()
        elif self.accessibility == "screen reader":
            self._say_screen_reader_on()

    def _start_reading(self):
        # The AT-SPI client library reads these once, on first use.
        os.environ["DISPLAY"] = self.display_name
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address
        os.environ["AT_SPI_BUS_ADDRESS"] = self.session.a11y_address
        try:
            with warnings.catch_warnings():
                warnings.simplefilter("ignore", ImportWarning)
                import gi
                gi.require_version("Atspi", "2.0")
                from gi.repository import Atspi, GLib
                import pyatspi
        except (ImportError, ValueError) as exc:
            raise DesktopError(f"AT-SPI for Python is missing ({exc}); install the Debian package "
                               "python3-pyatspi")
        self._Atspi, self._GLib, self._pyatspi = Atspi, GLib, pyatspi
        Atspi.set_timeout(2000, 10000)
        self._atspi_desktop = wait_for(
            "the AT-SPI registry to answer", self._probe_registry,
            lambda: self._log_tail("at-spi.log"), timeout=10)
        self._atspi_desktop.set_cache_mask(Atspi.Cache.NONE)

    def _probe_registry(self):
        try:
            desktop = self._pyatspi.Registry.getDesktop(0)
            desktop.get_child_count()
            return desktop
        except self._GLib.Error:
            return None

    def _say_screen_reader_on(self):
        """Sets the accessibility bus's ScreenReaderEnabled, as a screen reader does."""
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", ImportWarning)
            from gi.repository import Gio, GLib
        conn = Gio.DBusConnection.new_for_address_sync(
            self.bus_address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION,
            None, None)
        try:
            conn.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                           GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                                  GLib.Variant("b", True))),
                           None, Gio.DBusCallFlags.NONE, 2000, None)
        finally:
            conn.close_sync(None)

    def _log_tail(self, name, lines=20):
        return self.session.log_tail(name, lines)

    def close(self):
        """Ends every program and server this desktop started. Idempotent."""
        if self._closed:
            return
        self._closed = True
        for app in self._apps:
            app.stop()
        for connection in (self._watch, self._x):
            if connection is not None:
                try:
                    connection.close()
                except Exception:
                    pass
        self.session.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- programs ------------------------------------------------------

    def start(self, program, args=(), env=None):
        """Starts a program on this desktop, its output in the session's log,
        and returns its App."""
        if self._closed:
            raise DesktopError("the desktop is already closed")
        if not os.access(program, os.X_OK):
            raise DesktopError(f"expected an executable program at {program}")
        run_env = {"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        run_env.update(env or {})
        log_name = f"program-{len(self._apps)}.log"
        proc = self.session.spawn([program] + list(args), run_env, log_name)
        app = App(self, proc, os.path.basename(program), log_name)
        self._apps.append(app)
        return app

    # --- X server ------------------------------------------------------

    def _atom(self, name):
        return self._x.intern_atom(name)

    def _title(self, window):
        prop = window.get_full_property(self._atom("_NET_WM_NAME"), self._atom("UTF8_STRING"))
        if prop is not None and prop.value:
            value = prop.value
            return value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
        prop = window.get_full_property(Xatom.WM_NAME, X.AnyPropertyType)
        if prop is None:
            return ""
        value = prop.value
        return value.decode("latin-1") if isinstance(value, bytes) else str(value)

    def _pid(self, window):
        prop = window.get_full_property(self._atom("_NET_WM_PID"), Xatom.CARDINAL)
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def visible_windows(self, pid=None):
        """The mapped top-level windows, of one process when pid is given."""
        found = []
        for window in self._x.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                if pid is not None and self._pid(window) != pid:
                    continue
                geometry = window.get_geometry()
                found.append(WindowInfo(window.id, self._title(window), geometry.x, geometry.y,
                                        geometry.width, geometry.height))
            except (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch):
                continue
        return found

    def focused_window(self):
        """The top-level window that holds the keyboard focus, or None."""
        focus = self._x.get_input_focus().focus
        root = self._x.screen().root
        if not hasattr(focus, "id") or focus.id == root.id:
            return None  # None or PointerRoot
        try:
            while True:
                parent = focus.query_tree().parent
                if not hasattr(parent, "id") or parent.id == root.id:
                    return focus
                focus = parent
        except (xerror.BadWindow, xerror.BadDrawable):
            return None

    def activate(self, window_id):
        """Raises a window and gives it the keyboard focus, as a window manager does."""
        window = self._x.create_resource_object("window", window_id)
        window.configure(stack_mode=X.Above)
        window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self._x.sync()

    def send_keys(self, keysyms):
        """Presses and releases each (keysym, shift) through XTEST."""
        shift = self._x.keysym_to_keycode(XK.string_to_keysym("Shift_L"))
        for keysym, shifted in keysyms:
            keycode = self._x.keysym_to_keycode(keysym)
            if not keycode:
                raise DesktopError(f"the X keyboard map has no key for keysym {keysym:#x}")
            if shifted:
                xtest.fake_input(self._x, X.KeyPress, shift)
            xtest.fake_input(self._x, X.KeyPress, keycode)
            xtest.fake_input(self._x, X.KeyRelease, keycode)
            if shifted:
                xtest.fake_input(self._x, X.KeyRelease, shift)
            self._x.sync()

    def press(self, names):
        """Presses keys by X keysym name (Return, Escape, Tab, space, 1, period...)."""
        keysyms = []
        for name in names:
            keysym = XK.string_to_keysym(name)
            if not keysym:
                raise DesktopError(f"unknown key name {name!r}")
            keysyms.append((keysym, False))
        self.send_keys(keysyms)

    def press_chord(self, names):
        """Holds keys down together, in order, and lets them go in reverse:
        press_chord(["Control_L", "v"])."""
        codes = []
        for name in names:
            keysym = XK.string_to_keysym(name)
            keycode = self._x.keysym_to_keycode(keysym) if keysym else 0
            if not keycode:
                raise DesktopError(f"the X keyboard map has no key {name!r}")
            codes.append(keycode)
        for keycode in codes:
            xtest.fake_input(self._x, X.KeyPress, keycode)
        for keycode in reversed(codes):
            xtest.fake_input(self._x, X.KeyRelease, keycode)
        self._x.sync()

    def press_spaced(self, names, gap):
        """Presses keys by X keysym name, gap seconds apart, as a typist who
        does not wait for the screen."""
        for index, name in enumerate(names):
            if index:
                time.sleep(gap)
            self.press([name])

    def hold_clipboard(self, text):
        """Puts text on the clipboard, held by xclip (Debian package xclip)
        until the desktop closes or another program takes the clipboard."""
        path = os.path.join(self.session.tmp, f"clipboard-{time.monotonic_ns()}.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        clipboard = self._atom("CLIPBOARD")
        before = getattr(self._x.get_selection_owner(clipboard), "id", 0)
        proc = self.session.spawn([xsession.tool("xclip", "xclip"), "-quiet", "-selection", "clipboard",
                                   "-i", path], log="xclip.log")

        def owner():
            return getattr(self._x.get_selection_owner(clipboard), "id", 0) not in (0, before)
        wait_for("xclip to hold the clipboard", owner, lambda: self._log_tail("xclip.log"), timeout=10,
                 hopeless=lambda: proc.poll() is not None)

    def keysym_for_char(self, char):
        name = {" ": "space", "\n": "Return", "\t": "Tab"}.get(char)
        keysym = XK.string_to_keysym(name) if name else (ord(char) if " " < char <= "~" else 0)
        if not keysym:
            raise DesktopError(f"cannot type {char!r}: only printable ASCII is supported")
        for keycode, index in self._x.keysym_to_keycodes(keysym):
            if index in (0, 1):
                return keysym, index == 1
        raise DesktopError(f"the X keyboard map has no key for {char!r}")

    def close_window(self, window_id):
        """Asks a window to close with WM_DELETE_WINDOW, as a window manager does."""
        window = self._x.create_resource_object("window", window_id)
        protocols = self._atom("WM_PROTOCOLS")
        delete = self._atom("WM_DELETE_WINDOW")
        supported = window.get_wm_protocols() or []
        if delete not in supported:
            raise DesktopError(f"expected window {window_id:#x} to accept WM_DELETE_WINDOW; "
                               f"its WM_PROTOCOLS: {supported}")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self._x.sync()

    # --- AT-SPI --------------------------------------------------------

    def pump(self):
        if self.accessibility != "read":
            return  # this process reads nothing over AT-SPI
        context = self._GLib.MainContext.default()
        while context.pending():
            context.iteration(False)

    def atspi_application(self, pid):
        for index in range(self._atspi_desktop.get_child_count()):
            try:
                app = self._atspi_desktop.get_child_at_index(index)
                if app is not None and app.get_process_id() == pid:
                    return app
            except self._GLib.Error:
                continue
        return None

    # --- measurements --------------------------------------------------

    def launch(self, argv, env=None):
        """Starts a program as startup() measures it and returns (its Popen,
        time.perf_counter() just before the fork); env adds to the desktop's
        environment. Its output is discarded. From the first launch on, the
        desktop watches the top-level windows made on its X server."""
        if self._watch is None:
            self._watch = _WindowWatch(self.display_name)
        self._watch.forget_maps()
        started = time.perf_counter()
        proc = subprocess.Popen(argv, env=dict(self.env, **(env or {})), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True, close_fds=True)
        return proc, started

    def end(self, proc):
        """Ends a launched program, with its group, at once and waits until the
        X server has destroyed its windows."""
        xsession.end_group(proc, first=signal.SIGKILL)
        self._watch.wait_gone()

    def startup(self, argv, env=None):
        """Seconds from the fork to the first window mapped, and to it drawn;
        env adds to the desktop's environment."""
        proc, started = self.launch(argv, env)
        try:
            window, mapped = self._watch.next_window(proc)
            drawn = self._watch.wait_drawn(window)
        finally:
            self.end(proc)
        return mapped - started, drawn - started

    def peak_memory(self, argv, script, env=None):
        """Runs script, a list of steps, and returns the peak resident set in bytes:
        ("window",) waits for the next window to be mapped and drawn,
        ("empty window",) the same for a window that may stay of one colour,
        ("keys", name, ...) presses keys in the newest window,
        ("settle",) waits until nothing is drawn for a while."""
        proc, _ = self.launch(argv, env)
        window = None
        try:
            for step in script:
                if step[0] in ("window", "empty window"):
                    window, _ = self._watch.next_window(proc)
                    self._watch.wait_drawn(window, uniform_ok=step[0] == "empty window")
                elif step[0] == "keys":
                    self.activate(window.id)
                    self.press(step[1:])
                elif step[0] == "settle":
                    self._watch.settle()
                else:
                    raise ValueError(f"unknown step {step!r}")
            if proc.poll() is not None:
                raise DesktopError(f"{argv[0]} ended with status {proc.returncode} during its main action")
            with open(f"/proc/{proc.pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1]) * 1024
            raise DesktopError("no VmHWM in /proc/PID/status")
        finally:
            self.end(proc)


class _WindowWatch:
    """A connection of its own to the X server that follows the top-level
    windows as they are made, mapped and drawn into (DAMAGE), for timing them."""

    def __init__(self, display_name):
        self._x = xdisplay.Display(display_name)
        if not self._x.has_extension("DAMAGE"):
            raise DesktopError("the X server lacks the DAMAGE extension")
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
        self._x.close()

    def _pump(self, timeout):
        """Reads the events that arrive within timeout seconds (returning at
        the first batch) and returns the ids of the windows drawn into. Keeps
        the top-level windows that exist (self._alive) and those mapped but
        not yet taken by next_window (self._maps, with the time seen)."""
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

    def forget_maps(self):
        """Reads what has happened so far and forgets the windows mapped."""
        self._x.sync()
        while self._pump(0) is not None:
            pass
        self._maps = []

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

    def next_window(self, proc, timeout=DEFAULT_TIMEOUT):
        """Waits for the next top-level window to be mapped; returns (window, time seen)."""
        deadline = time.monotonic() + timeout
        while not self._maps:
            self._pump(min(deadline - time.monotonic(), 0.1))
            if self._maps:
                break
            if proc.poll() is not None:
                raise DesktopError(f"{proc.args[0]} ended with status {proc.returncode} before showing a window")
            if time.monotonic() >= deadline:
                raise DesktopError(f"{proc.args[0]} showed no window within {timeout:g} s")
        return self._maps.pop(0)

    def wait_drawn(self, window, timeout=DEFAULT_TIMEOUT, uniform_ok=False):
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
                raise DesktopError(f"window {window.id:#x} was not drawn within {timeout:g} s")

    def settle(self, timeout=DEFAULT_TIMEOUT):
        """Waits until nothing has been drawn for SETTLE seconds."""
        deadline = time.monotonic() + timeout
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < SETTLE:
            if self._pump(SETTLE - (time.monotonic() - quiet_since)):
                quiet_since = time.monotonic()
            if time.monotonic() >= deadline:
                raise DesktopError("the screen did not settle")

    def wait_gone(self, timeout=5.0):
        """Waits until the top-level windows made since the watch began are destroyed."""
        deadline = time.monotonic() + timeout
        while self._alive and time.monotonic() < deadline:
            self._pump(0.1)


class App:
    """One running program on a Desktop, started by Desktop.start()."""

    def __init__(self, desktop, proc, name, log_name):
        self._desktop = desktop
        self._proc = proc
        self.name = name
        self._log_name = log_name
        self._atspi_errors = []

    @property
    def pid(self):
        # setpriv execs the program, so the pid is the program's own.
        return self._proc.pid

    def mapped_libraries(self):
        """The shared objects the program has loaded, from /proc/PID/maps."""
        with open(f"/proc/{self.pid}/maps") as maps:
            return sorted({line.split()[-1] for line in maps if "/" in line and ".so" in line})

    # --- state for failure messages -------------------------------------

    def status(self):
        code = self._proc.poll()
        return "running" if code is None else f"exited with status {code}"

    def output(self, lines=20):
        return self._desktop._log_tail(self._log_name, lines)

    def describe(self):
        titles = [w.title for w in self.windows()]
        parts = [f"visible windows {titles}", f"program {self.status()}"]
        if self._atspi_errors:
            parts.append(f"last AT-SPI error: {self._atspi_errors[-1]}")
        out = self.output(10)
        if out and out != "(empty log)":
            parts.append(f"program output:\n{out}")
        return "; ".join(parts)

    def _wait(self, what, probe, timeout):
        self._atspi_errors.clear()
        return wait_for(what, probe, self.describe, timeout, pump=self._desktop.pump,
                        hopeless=self._ended)

    def _ended(self):
        return self._proc.poll() is not None

    # --- X side ----------------------------------------------------------

    def windows(self):
        """The program's visible top-level windows (title and client area)."""
        return self._desktop.visible_windows(self.pid)

    def find_window(self, title):
        return next((w for w in self.windows() if w.title == title), None)

    def wait_window(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits until a window with exactly this title is visible; returns its WindowInfo."""
        return self._wait(f"a visible window titled {title!r}", lambda: self.find_window(title),
                          timeout)

    def wait_window_gone(self, title, timeout=DEFAULT_TIMEOUT):
        self._wait(f"no visible window titled {title!r}",
                   lambda: self.find_window(title) is None, timeout)

    def wait_focus(self, timeout=DEFAULT_TIMEOUT):
        """Waits until one of the program's windows holds the keyboard focus.

        Without a window manager nobody gives the focus to a newly shown
        window. When no window holds it, this does what a window manager does
        on map: it gives the focus to the program's topmost visible window.
        Where the program has put the focus itself, it stays there.
        """
        def probe():
            windows = self.windows()
            focus = self._desktop.focused_window()
            if focus is None:
                if windows:
                    self._desktop.activate(windows[-1].id)
                return None
            return next((w for w in windows if w.id == focus.id), None)
        return self._wait("a window of the program to hold the keyboard focus", probe, timeout)

    def key(self, *names):
        """Presses keys by X keysym name (Return, Escape, Tab, space, 1, period...)."""
        self.wait_focus()
        self._desktop.press(names)

    def press_chord(self, *names):
        """Holds keys down together: press_chord("Control_L", "v") pastes."""
        self.wait_focus()
        self._desktop.press_chord(names)

    def type(self, text):
        """Types printable ASCII text into the focused window."""
        self.wait_focus()
        self._desktop.send_keys([self._desktop.keysym_for_char(c) for c in text])

    def close_window(self, title):
        """Closes the window with this title as a window manager would."""
        self._desktop.close_window(self.wait_window(title).id)

    # --- AT-SPI side -----------------------------------------------------

    def _roles(self):
        return self._desktop._pyatspi

    def _toplevels(self):
        """(name, accessible) of the program's showing top-level windows."""
        app = self._desktop.atspi_application(self.pid)
        if app is None:
            self._atspi_errors.append("the program is not registered on the accessibility bus")
            return []
        found = []
        showing = self._roles().STATE_SHOWING
        for index in range(app.get_child_count()):
            child = app.get_child_at_index(index)
            if child is not None and child.get_state_set().contains(showing):
                found.append((child.get_name(), child))
        return found

    def _guard(self, probe):
        """probe(), or None while what it reads is not there yet: the program
        registers on the accessibility bus some time after its window shows."""
        try:
            return probe()
        except self._desktop._GLib.Error as exc:
            self._atspi_errors.append(exc.message)
            return None
        except DesktopError as exc:
            self._atspi_errors.append(str(exc))
            return None

    def _toplevel(self, title):
        """The accessible of the window with this title, or of the only/active one."""
        tops = self._toplevels()
        if title is not None:
            return next((acc for name, acc in tops if name == title), None)
        if len(tops) == 1:
            return tops[0][1]
        active = self._roles().STATE_ACTIVE
        actives = [acc for _, acc in tops if acc.get_state_set().contains(active)]
        return actives[0] if len(actives) == 1 else None

    @staticmethod
    def _walk(acc):
        yield acc
        for index in range(acc.get_child_count()):
            child = acc.get_child_at_index(index)
            if child is not None:
                yield from App._walk(child)

    def _text_of(self, acc):
        if "Text" not in acc.get_interfaces():
            return acc.get_name()
        Text = self._desktop._Atspi.Text
        return Text.get_text(acc, 0, Text.get_character_count(acc))

    def _snapshot(self, title):
        acc = self._toplevel(title)
        window = self.find_window(title)
        if acc is None or window is None:
            return None
        r = self._roles()
        dialog = Dialog(title=title, window=window)
        for node in self._walk(acc):
            role = node.get_role()
            if role == r.ROLE_LABEL:
                dialog.labels.append(node.get_name())
            elif role == r.ROLE_PUSH_BUTTON:
                dialog.buttons.append(node.get_name())
            elif role in (r.ROLE_TEXT, r.ROLE_ENTRY):
                dialog.text_fields.append(self._text_of(node))
            elif role in (r.ROLE_IMAGE, r.ROLE_ICON):
                dialog.images += 1
        return dialog

    def wait_dialog(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits for a visible window with this title, seen both on the X server and
        by AT-SPI; returns its labels, buttons, text fields and images."""
        return self._wait(f"a dialog titled {title!r}",
                          lambda: self._guard(lambda: self._snapshot(title)), timeout)

    def _find(self, title, roles, what):
        acc = self._toplevel(title)
        if acc is None:
            raise DesktopError(f"expected a window {title!r} of the program for reading {what}; "
                               f"seen: {self.describe()}")
        nodes = [n for n in self._walk(acc) if n.get_role() in roles]
        return nodes

    def read_text_field(self, window=None, index=0):
        """The text of the index-th line edit of a window (the only or active one by default)."""
        r = self._roles()
        nodes = self._find(window, (r.ROLE_TEXT, r.ROLE_ENTRY), "a text field")
        if len(nodes) <= index:
            raise DesktopError(f"expected at least {index + 1} text field(s) in {window!r}; "
                               f"seen {len(nodes)}")
        return self._text_of(nodes[index])

    def text_field_length(self, window=None, index=0):
        """The number of characters in the index-th line edit of a window,
        without reading them."""
        r = self._roles()
        nodes = self._find(window, (r.ROLE_TEXT, r.ROLE_ENTRY), "a text field")
        if len(nodes) <= index:
            raise DesktopError(f"expected at least {index + 1} text field(s) in {window!r}; "
                               f"seen {len(nodes)}")
        return self._desktop._Atspi.Text.get_character_count(nodes[index])

    def extents(self, window, name):
        """(x, y, width, height) of the control named `name` (its accessible
        name) in a window, from the top-left of the window's client area."""
        acc = self._toplevel(window)
        if acc is None:
            raise DesktopError(f"expected a window {window!r} of the program; seen: {self.describe()}")
        node = next((n for n in self._walk(acc) if n.get_name() == name and n is not acc), None)
        if node is None:
            raise DesktopError(f"expected a control named {name!r} in {window!r}")
        Atspi = self._desktop._Atspi
        box = Atspi.Component.get_extents(node, Atspi.CoordType.WINDOW)
        return (box.x, box.y, box.width, box.height)

    def list_object(self, window=None, index=0):
        """The accessible of the index-th list of a window."""
        r = self._roles()
        lists = self._find(window, (r.ROLE_LIST, r.ROLE_LIST_BOX), "a list")
        if len(lists) <= index:
            raise DesktopError(f"expected at least {index + 1} list(s) in {window!r}; "
                               f"seen {len(lists)}")
        return lists[index]

    def list_rows(self, window=None, index=0):
        """The texts of every row of the index-th list of a window, top to
        bottom. A long list gives as its children only the rows in view
        (list_children); every row is reached by number through its table, as
        a screen reader reaches the rows out of view."""
        r = self._roles()
        target = self.list_object(window, index)
        table = target.get_table_iface()
        if table is None:
            raise DesktopError(f"expected the list of {window!r} to have a table")
        rows = []
        for i in range(table.get_n_rows()):
            cell = table.get_accessible_at(i, 0)
            if cell is not None and cell.get_role() == r.ROLE_LIST_ITEM:
                rows.append(cell.get_name())
        return rows

    def list_children(self, window=None, index=0):
        """The texts of the children of the index-th list of a window."""
        r = self._roles()
        target = self.list_object(window, index)
        rows = []
        for i in range(target.get_child_count()):
            child = target.get_child_at_index(i)
            if child is not None and child.get_role() == r.ROLE_LIST_ITEM:
                rows.append(child.get_name())
        return rows

    def wait_text_field(self, expected, window=None, index=0, timeout=DEFAULT_TIMEOUT):
        self._wait_reading(f"the text field to read {expected!r}", expected,
                           lambda: self.read_text_field(window, index), timeout)

    def wait_list_rows(self, expected, window=None, index=0, timeout=DEFAULT_TIMEOUT):
        expected = list(expected)
        self._wait_reading(f"the list rows {expected!r}", expected,
                           lambda: self.list_rows(window, index), timeout)

    def _wait_reading(self, what, expected, read, timeout):
        """Waits until read() gives expected; on failure says what it gave last."""
        seen = []

        def probe():
            seen[:] = [self._guard(read)]
            return seen[0] == expected

        wait_for(what, probe,
                 lambda: f"{seen[0]!r}; {self.describe()}" if seen else self.describe(),
                 timeout, pump=self._desktop.pump, hopeless=self._ended)

    # --- end -------------------------------------------------------------

    def wait_exit(self, timeout=DEFAULT_TIMEOUT, never=()):
        """Waits for the program to end and returns its exit status
        (negative: the number of the signal that ended it). Fails at once if a
        window titled as one of never is shown meanwhile."""
        def probe():
            code = self._proc.poll()
            if code is not None:
                return (code,)
            if not never:
                return None  # asks the X server nothing: it may be gone
            shown = [w.title for w in self.windows() if w.title in never]
            if shown:
                raise DesktopError(f"expected the program to end without showing {shown[0]!r}; "
                                   f"seen: {self.describe()}")
            return None
        return wait_for("the program to end", probe, self.describe, timeout)[0]

    def stop(self):
        """Ends the program (and anything it started) if it still runs."""
        xsession.end_group(self._proc)


_shared = None


def desktop():
    """The test process's one Desktop, started on first use."""
    global _shared
    if _shared is None:
        _shared = Desktop()
    return _shared


def start(program, args=(), env=None):
    """Starts a program on the shared desktop."""
    return desktop().start(program, args, env)


def _on_signal(signum, _frame):
    raise SystemExit(128 + signum)


# An interrupted or ended run unwinds, so that close() ends what it started.
for _signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
    signal.signal(_signum, _on_signal)


def program_from_argv():
    """The program path given as the first argument of a test script."""
    if len(sys.argv) < 2:
        raise SystemExit(f"usage: {sys.argv[0]} PROGRAM [unittest options]")
    program = sys.argv.pop(1)
    return os.path.abspath(program)
