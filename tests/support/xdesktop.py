"""A private X desktop for the end-to-end tests and the benchmarks.

A Desktop starts its own X session (xsession.py beside this file: Xvfb, a
D-Bus session bus and the accessibility bus launcher) and starts the built
programs on it. It drives them with keys sent through the X server (XTEST)
and reads from the X server what they show: window titles and client areas.

Without a window manager (the default) every top-level window of a program
is a child of the root window, the X window is exactly its client area, and
nobody gives a new window the focus; the Desktop gives it where a window
manager would, before it sends keys. With window_manager=True openbox
manages the screen, as on most users' desktops: a program's windows are the
clients openbox lists (_NET_CLIENT_LIST), each its client area inside
openbox's frame, and the focus goes where openbox gives it.

How the accessibility bus meets the programs, the `accessibility` argument:
- "idle": the bus starts when first asked for, as on a desktop without a
  screen reader: the programs ask it whether to turn on their bridge.
- "screen reader": the bus runs from the start and says a screen reader is
  on, so that the programs turn on their bridge by themselves.
Reading the programs over the bus, as a screen reader does, is atspi.py's
ReadingDesktop; timing them is bench/timing.py's.

Every wait fails with a DesktopError that says what was expected and what
was seen. close() ends everything the Desktop started, also after a failed or
interrupted run; Desktop.session is there for a test that starts a server of
its own on it.
"""

import os
import signal
import sys
import time
import warnings
from dataclasses import dataclass

import xpicture
import xsession

DEFAULT_TIMEOUT = 20.0
POLL_INTERVAL = 0.05
MODIFIERS = {"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}


def chord(name):
    """The X keysym names of a key written as the tests write it: "Down", or a
    chord "ctrl+c" (the modifiers ctrl, shift and alt, then the key)."""
    *mods, key = name.split("+")
    return [MODIFIERS.get(m.lower(), m) for m in mods] + [key]


class DesktopError(xsession.SessionError):
    """A program, or the desktop, did not do what a test or a measurement awaits."""


try:
    from Xlib import X, XK, Xatom, display as xdisplay, error as xerror, protocol
    from Xlib.ext import xtest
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


class Desktop(xsession.Closing):
    """An XSession, an X connection to it, and the programs started on it,
    ended by close()."""

    ACCESSIBILITY = ("idle", "screen reader", None)  # None: no session buses at all
    app_class = None  # App, below: what start() returns

    def __init__(self, width=1280, height=1024, accessibility="idle", black_root=False, window_manager=False):
        """black_root: the root window is black, so that a window that is not
        drawn yet shows one colour. window_manager: openbox manages the screen."""
        if accessibility not in self.ACCESSIBILITY:
            raise ValueError(f"accessibility is one of {self.ACCESSIBILITY}, not {accessibility!r}")
        self.accessibility = accessibility
        self.window_manager = window_manager
        self._apps = []
        self._closed = False
        self._x = None
        self.session = xsession.XSession(width, height, black_root=black_root,
                                         accessibility_now=accessibility not in ("idle", None),
                                         buses=accessibility is not None, window_manager=window_manager)
        self._start_or_close(self._start)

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
        if self.accessibility == "screen reader":
            self._say_screen_reader_on()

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
        if self._x is not None:
            try:
                self._x.close()
            except Exception:
                pass
        self.session.close()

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
        app = self.app_class(self, proc, os.path.basename(program), log_name)
        self._apps.append(app)
        return app

    def pump(self):
        """Called between the polls of a wait: here there is nothing to read."""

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

    def _top_level_windows(self):
        """The windows a program's top-level windows are: openbox's clients
        with a window manager, the root window's children without."""
        root = self._x.screen().root
        if not self.window_manager:
            return root.query_tree().children
        prop = root.get_full_property(self._atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        return [self._x.create_resource_object("window", wid) for wid in (prop.value if prop is not None else [])]

    def visible_windows(self, pid=None):
        """The mapped top-level windows, oldest first with a window manager, of
        one process when pid is given; each with its client area."""
        root = self._x.screen().root
        found = []
        for window in self._top_level_windows():
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                if pid is not None and self._pid(window) != pid:
                    continue
                geometry = window.get_geometry()
                # In openbox's frame, the client area's place is the window's own on the screen.
                origin = root.translate_coords(window, 0, 0) if self.window_manager else geometry
                found.append(WindowInfo(window.id, self._title(window), origin.x, origin.y,
                                        geometry.width, geometry.height))
            except (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch):
                continue
        return found

    def focused_window(self):
        """The top-level window that holds the keyboard focus, or None."""
        focus = self._x.get_input_focus().focus
        root = self._x.screen().root
        if self.window_manager:
            clients = {w.id for w in self.visible_windows()}
            try:
                while hasattr(focus, "id") and focus.id != root.id:
                    if focus.id in clients:
                        return focus
                    focus = focus.query_tree().parent
            except (xerror.BadWindow, xerror.BadDrawable):
                pass
            return None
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
        """Raises a window and gives it the keyboard focus, as a window manager
        does; with one, asks openbox to activate it, as a pager does."""
        window = self._x.create_resource_object("window", window_id)
        if self.window_manager:
            event = protocol.event.ClientMessage(window=window, client_type=self._atom("_NET_ACTIVE_WINDOW"),
                                                 data=(32, [2, X.CurrentTime, 0, 0, 0]))
            self._x.screen().root.send_event(event,
                                             event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        else:
            window.configure(stack_mode=X.Above)
            window.set_input_focus(X.RevertToParent, X.CurrentTime)
        self._x.sync()

    def give_focus(self, window, describe, timeout=10):
        """Activates a window (a WindowInfo) unless it holds the keyboard
        focus, and waits until it does; describe() says what was seen."""
        def holds():
            return getattr(self.focused_window(), "id", None) == window.id
        if not holds():
            self.activate(window.id)
        wait_for(f"the window {window.title!r} to hold the keyboard focus", holds, describe, timeout=timeout)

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

    def type(self, text):
        """Types printable ASCII text into the window that holds the focus."""
        self.send_keys([self.keysym_for_char(c) for c in text])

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

    def picture(self, window, top=0, bottom=None):
        """Pixel rows top..bottom-1 of a window's client area (a WindowInfo)
        as the screen shows them."""
        bottom = window.height if bottom is None else bottom
        return xpicture.x_picture(self._x, window.x, window.y + top, window.width, bottom - top)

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


class App:
    """One running program on a Desktop, started by Desktop.start()."""

    def __init__(self, desktop, proc, name, log_name):
        self._desktop = desktop
        self._proc = proc
        self.name = name
        self._log_name = log_name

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
        parts = [f"visible windows {titles}", f"program {self.status()}"] + self._notes()
        out = self.output(10)
        if out and out != "(empty log)":
            parts.append(f"program output:\n{out}")
        return "; ".join(parts)

    def _notes(self):
        """What else a failure message says of the program (atspi.py: what reading it met)."""
        return []

    def _wait(self, what, probe, timeout):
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
        self._desktop.type(text)

    def close_window(self, title):
        """Closes the window with this title as a window manager would."""
        self._desktop.close_window(self.wait_window(title).id)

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



Desktop.app_class = App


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
