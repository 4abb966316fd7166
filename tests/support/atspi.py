"""Reading the programs over AT-SPI, as a screen reader does, for the
end-to-end tests.

A ReadingDesktop is an X desktop (xdesktop.py) whose accessibility bus runs
from the start, and this process reads the programs over it. start() starts
a program with its accessibility bridge on and returns its ReadingApp, which
drives it with keys as an App does and reads from outside the process what
it shows: window titles and sizes from the X server, and the texts of
dialogs, labels, line edits and lists through AT-SPI.

One test process reads over one accessibility bus: the AT-SPI client library
binds to the first one it meets. Use desktop() for the shared one.
"""

import functools
import os
import warnings
from dataclasses import dataclass, field

import xdesktop
from xdesktop import DEFAULT_TIMEOUT, DesktopError, WindowInfo, wait_for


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


class ReadingDesktop(xdesktop.Desktop):
    """A Desktop whose accessibility bus runs from the start, read over AT-SPI
    by this process; its programs are ReadingApps."""

    ACCESSIBILITY = ("read",)

    def __init__(self, width=1280, height=1024, black_root=False, window_manager=False):
        super().__init__(width, height, accessibility="read", black_root=black_root,
                         window_manager=window_manager)

    def _start(self):
        super()._start()
        self._start_reading()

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

    def pump(self):
        """Lets the AT-SPI client library handle what has arrived."""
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


class ReadingApp(xdesktop.App):
    """One running program on a ReadingDesktop, started by its start()."""

    def __init__(self, desktop, proc, name, log_name):
        super().__init__(desktop, proc, name, log_name)
        self._atspi_errors = []

    def _notes(self):
        return [f"last AT-SPI error: {self._atspi_errors[-1]}"] if self._atspi_errors else []

    def _wait(self, what, probe, timeout):
        self._atspi_errors.clear()
        return super()._wait(what, probe, timeout)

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
                yield from ReadingApp._walk(child)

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

    def _nth(self, window, index, roles, what):
        """The index-th control of one of these roles in a window."""
        nodes = self._find(window, roles, f"a {what}")
        if len(nodes) <= index:
            raise DesktopError(f"expected at least {index + 1} {what}(s) in {window!r}; seen {len(nodes)}")
        return nodes[index]

    def _text_field(self, window, index):
        r = self._roles()
        return self._nth(window, index, (r.ROLE_TEXT, r.ROLE_ENTRY), "text field")

    def read_text_field(self, window=None, index=0):
        """The text of the index-th line edit of a window (the only or active one by default)."""
        return self._text_of(self._text_field(window, index))

    def text_field_length(self, window=None, index=0):
        """The number of characters in the index-th line edit of a window,
        without reading them."""
        return self._desktop._Atspi.Text.get_character_count(self._text_field(window, index))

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
        return self._nth(window, index, (r.ROLE_LIST, r.ROLE_LIST_BOX), "list")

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


ReadingDesktop.app_class = ReadingApp

@functools.cache
def desktop():
    """The test process's one ReadingDesktop, started on first use."""
    return ReadingDesktop()


def start(program, args=(), env=None):
    """Starts a program on the shared desktop."""
    return desktop().start(program, args, env)
