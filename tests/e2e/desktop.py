"""A private desktop for end-to-end tests of the Tolvek programs.

A Desktop starts its own X server (Xvfb), D-Bus session bus and accessibility
bus, then starts a built program on it. The tests drive the program with real
key events sent through the X server (XTEST) and read what it shows from
outside the process: window titles and sizes from the X server, and the texts
of dialogs, labels, line edits and lists through AT-SPI, as a screen reader
does.

Without a window manager every top-level window of a program is a child of
the root window and the X window is exactly its client area.

Every wait polls with a deadline and fails with an E2EError that says what was
expected and what was seen. The servers are an XSession (tests/support/
xsession.py, on PYTHONPATH), which ends everything the Desktop started in
close(), also after a failed or interrupted test; Desktop.session is there
for a test that starts a server of its own on it.

One test process holds one Desktop: the AT-SPI client library binds to the
first accessibility bus that it meets. Use desktop() for the shared one.
"""

import os
import signal
import sys
import time
import warnings
from dataclasses import dataclass, field

import xsession

DEFAULT_TIMEOUT = 20.0
POLL_INTERVAL = 0.05


class E2EError(xsession.SessionError):
    """A step of an end-to-end test did not see what it expected."""


try:
    from Xlib import X, XK, Xatom, display as xdisplay, error as xerror, protocol
    from Xlib.ext import xtest
except ImportError as exc:  # pragma: no cover - depends on the machine
    raise E2EError(f"python3-xlib is missing ({exc}); install the Debian package python3-xlib")


def wait_for(what, probe, describe, timeout=DEFAULT_TIMEOUT, pump=None, hopeless=None):
    """Polls probe() until it returns something other than None or False.

    On timeout, or as soon as hopeless() is true (the program has ended),
    raises E2EError naming what was awaited and, through describe(), what was
    seen instead.
    """
    deadline = time.monotonic() + timeout
    while True:
        if pump is not None:
            pump()
        value = probe()
        if value is not None and value is not False:
            return value
        if hopeless is not None and hopeless():
            raise E2EError(f"expected {what}; seen: {describe()}")
        if time.monotonic() >= deadline:
            raise E2EError(f"expected {what} within {timeout:g} s; seen: {describe()}")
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
    """An XSession with the accessibility bus up, and the programs started on
    it, ended by close()."""

    def __init__(self, width=1280, height=1024):
        self._apps = []
        self._closed = False
        self.session = xsession.XSession(width, height, accessibility_now=True)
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

    def _start(self):
        self._x = xdisplay.Display(self.display_name)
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
            raise E2EError(f"AT-SPI for Python is missing ({exc}); install the Debian package "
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

    def _log_tail(self, name, lines=20):
        return self.session.log_tail(name, lines)

    def close(self):
        """Ends every program and server this desktop started. Idempotent."""
        if self._closed:
            return
        self._closed = True
        for app in self._apps:
            app.stop()
        x = getattr(self, "_x", None)
        if x is not None:
            try:
                x.close()
            except Exception:
                pass
        self.session.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # --- programs ------------------------------------------------------

    def start(self, program, args=(), env=None):
        """Starts a program on this desktop and returns its App."""
        if self._closed:
            raise E2EError("the desktop is already closed")
        if not os.access(program, os.X_OK):
            raise E2EError(f"expected an executable program at {program}")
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
                raise E2EError(f"the X keyboard map has no key for keysym {keysym:#x}")
            if shifted:
                xtest.fake_input(self._x, X.KeyPress, shift)
            xtest.fake_input(self._x, X.KeyPress, keycode)
            xtest.fake_input(self._x, X.KeyRelease, keycode)
            if shifted:
                xtest.fake_input(self._x, X.KeyRelease, shift)
            self._x.sync()

    def keysym_for_char(self, char):
        name = {" ": "space", "\n": "Return", "\t": "Tab"}.get(char)
        keysym = XK.string_to_keysym(name) if name else (ord(char) if " " < char <= "~" else 0)
        if not keysym:
            raise E2EError(f"cannot type {char!r}: only printable ASCII is supported")
        for keycode, index in self._x.keysym_to_keycodes(keysym):
            if index in (0, 1):
                return keysym, index == 1
        raise E2EError(f"the X keyboard map has no key for {char!r}")

    def close_window(self, window_id):
        """Asks a window to close with WM_DELETE_WINDOW, as a window manager does."""
        window = self._x.create_resource_object("window", window_id)
        protocols = self._atom("WM_PROTOCOLS")
        delete = self._atom("WM_DELETE_WINDOW")
        supported = window.get_wm_protocols() or []
        if delete not in supported:
            raise E2EError(f"expected window {window_id:#x} to accept WM_DELETE_WINDOW; "
                           f"its WM_PROTOCOLS: {supported}")
        event = protocol.event.ClientMessage(window=window, client_type=protocols,
                                             data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self._x.sync()

    # --- AT-SPI --------------------------------------------------------

    def pump(self):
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


class App:
    """One running program on a Desktop."""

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
        keysyms = []
        for name in names:
            keysym = XK.string_to_keysym(name)
            if not keysym:
                raise E2EError(f"unknown key name {name!r}")
            keysyms.append((keysym, False))
        self._desktop.send_keys(keysyms)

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
        except E2EError as exc:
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
            raise E2EError(f"expected a window {title!r} of the program for reading {what}; "
                           f"seen: {self.describe()}")
        nodes = [n for n in self._walk(acc) if n.get_role() in roles]
        return nodes

    def read_text_field(self, window=None, index=0):
        """The text of the index-th line edit of a window (the only or active one by default)."""
        r = self._roles()
        nodes = self._find(window, (r.ROLE_TEXT, r.ROLE_ENTRY), "a text field")
        if len(nodes) <= index:
            raise E2EError(f"expected at least {index + 1} text field(s) in {window!r}; "
                           f"seen {len(nodes)}")
        return self._text_of(nodes[index])

    def list_rows(self, window=None, index=0):
        """The texts of the rows of the index-th list of a window, top to bottom."""
        r = self._roles()
        lists = self._find(window, (r.ROLE_LIST, r.ROLE_LIST_BOX), "a list")
        if len(lists) <= index:
            raise E2EError(f"expected at least {index + 1} list(s) in {window!r}; "
                           f"seen {len(lists)}")
        target = lists[index]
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
            shown = [w.title for w in self.windows() if w.title in never]
            if shown:
                raise E2EError(f"expected the program to end without showing {shown[0]!r}; "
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


for _signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
    signal.signal(_signum, _on_signal)


def program_from_argv():
    """The program path given as the first argument of a test script."""
    if len(sys.argv) < 2:
        raise SystemExit(f"usage: {sys.argv[0]} PROGRAM [unittest options]")
    program = sys.argv.pop(1)
    return os.path.abspath(program)
