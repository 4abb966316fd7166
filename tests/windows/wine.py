"""The desktop of the Windows end-to-end tests: the cross-built programs under
Wine on a private Xvfb display with a window manager (openbox), driven with
key events through XTEST as on Linux (xdesktop.py), and read from outside:

- window and dialog titles from the X server (_NET_WM_NAME, which Wine sets
  from a window's caption), the windows from openbox's _NET_CLIENT_LIST;
- texts through the clipboard, which under Wine is the X server's CLIPBOARD
  selection: a message box copies its title, text and buttons with Ctrl+C, a
  line edit its selection (Ctrl+A Ctrl+C), a list its current row (Ctrl+C);
- what no control holds, by OCR of the window's picture (tesseract).

AT-SPI does not reach a Windows program, so there are no session buses.

    with WineDesktop() as d:
        app = d.start("build/windows/bin/Tolvek3.exe")
        app.wait_window(title)
        app.keys(title, "2", "Return")

Each WineDesktop runs the programs in a Wine prefix of its own, so that tests
run in parallel: the one cmake/windows/wine-run makes (--prepare), copied into
the session's folder (wineprefix.py). The copy goes with the session.
"""

import atexit
import os
import subprocess
import time

import screen
import wineprefix
import xdesktop
import xsession
from xdesktop import DesktopError
from Xlib import X, Xatom, display as xdisplay, error as xerror, protocol

WINE_RUN = wineprefix.WINE_RUN
DEFAULT_TIMEOUT = xdesktop.DEFAULT_TIMEOUT
wait_for = xdesktop.wait_for
# What QMessageBox puts on the clipboard for Ctrl+C is its title, its text and
# its buttons' captions, each after a line of dashes.
MESSAGE_SEPARATOR = "-" * 27
RECOPY = 1.0  # seconds after which a copy that reached no clipboard is pressed again


class Clipboard:
    """The X server's CLIPBOARD selection, read on a connection of its own.

    clear() makes this connection its owner, so that what a program copies
    afterwards is told apart from what was there before; while it owns the
    selection it holds an empty text (pump() answers the requests for it)."""

    def __init__(self, display_name):
        self._x = xdisplay.Display(display_name)
        self._window = self._x.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent,
                                                           event_mask=X.PropertyChangeMask)
        self._clipboard = self._x.intern_atom("CLIPBOARD")
        self._utf8 = self._x.intern_atom("UTF8_STRING")
        self._targets = self._x.intern_atom("TARGETS")
        self.asked = 0
        self._property = self._x.intern_atom("TOLVEK_CLIPBOARD")
        self._x.sync()

    def close(self):
        self._x.close()

    def _handle(self, event):
        """Answers a request for the selection while this connection owns it:
        its targets, and an empty text."""
        if event.type != X.SelectionRequest:
            return
        prop = event.property if event.property != X.NONE else event.target
        try:
            if event.target == self._targets:
                self.asked += 1
                event.requestor.change_property(prop, Xatom.ATOM, 32, [self._targets, self._utf8])
            elif event.target == self._utf8:
                event.requestor.change_property(prop, self._utf8, 8, b"")
            else:
                prop = X.NONE
            reply = protocol.event.SelectionNotify(time=event.time, requestor=event.requestor,
                                                   selection=event.selection, target=event.target,
                                                   property=prop)
            event.requestor.send_event(reply, event_mask=X.NoEventMask)
        except xerror.BadWindow:
            pass

    def pump(self):
        while self._x.pending_events():
            self._handle(self._x.next_event())
        self._x.flush()

    def clear(self):
        """Takes the selection. Wine's clipboard manager then asks this
        connection for its targets and empties the Windows clipboard."""
        self.asked = 0
        self._window.set_selection_owner(self._clipboard, X.CurrentTime)
        self._x.sync()
        if self._x.get_selection_owner(self._clipboard) != self._window:
            raise DesktopError("could not take the CLIPBOARD selection")

    def wait_asked(self, timeout=1.0):
        """Waits until someone has asked for the targets since clear(): Wine
        has taken in the empty clipboard, and a copy made now is not undone by
        that. False if nobody asked."""
        deadline = time.monotonic() + timeout
        while not self.asked and time.monotonic() < deadline:
            self.pump()
            time.sleep(0.005)
        self.pump()
        return bool(self.asked)

    def _held_by_other(self):
        owner = self._x.get_selection_owner(self._clipboard)
        return owner not in (None, X.NONE) and owner.id != self._window.id

    def read(self, timeout=2.0):
        """The selection's text (UTF8_STRING), line ends as \\n; None when
        nobody else owns it or the owner refuses."""
        self.pump()
        if not self._held_by_other():
            return None
        self._window.delete_property(self._property)
        self._window.convert_selection(self._clipboard, self._utf8, self._property, X.CurrentTime)
        self._x.flush()
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self._x.pending_events():
                event = self._x.next_event()
                if event.type == X.SelectionNotify and event.requestor.id == self._window.id:
                    if event.property == X.NONE:
                        return None
                    prop = self._window.get_full_property(self._property, X.AnyPropertyType)
                    self._window.delete_property(self._property)
                    self._x.flush()
                    if prop is None:
                        return None
                    value = prop.value
                    text = value.decode("utf-8", "replace") if isinstance(value, bytes) else str(value)
                    return text.replace("\r\n", "\n")
                self._handle(event)
            time.sleep(0.01)
        raise DesktopError(f"the owner of CLIPBOARD did not answer within {timeout:g} s")


def message_parts(copied):
    """(title, text, buttons) of what a message box copied for Ctrl+C."""
    lines = copied.rstrip("\n").split("\n")
    parts, part = [], []
    for line in lines:
        if line == MESSAGE_SEPARATOR:
            if part or parts:
                parts.append("\n".join(part))
            part = []
        else:
            part.append(line)
    if part:
        parts.append("\n".join(part))
    if len(parts) < 3:
        raise DesktopError(f"expected a message box's title, text and buttons; copied {copied!r}")
    return parts[0], "\n".join(parts[1:-1]), parts[-1].split()


class WineDesktop(xdesktop.Desktop):
    """Xvfb, openbox and a Wine prefix of its own; start() runs a .exe on them.
    It keeps the Desktop's keys (XTEST), windows and closing of windows; there
    are no session buses and no AT-SPI here."""

    def __init__(self, width=1280, height=1024):
        self.clipboard = None
        self.prefix = None
        super().__init__(width, height, accessibility=None, window_manager=True)

    def _start(self):
        super()._start()
        self.prefix = wineprefix.copy(wineprefix.prepare(), os.path.join(self.session.tmp, "wine"))
        self.wine_env = {
            "WINEPREFIX": self.prefix,
            "WINEDEBUG": os.environ.get("WINEDEBUG", "-all"),
            # wine-run's helper and font folder are kept in the user's cache,
            # not in the session's private one.
            "XDG_CACHE_HOME": os.path.dirname(wineprefix.cache()),
        }
        self.clipboard = Clipboard(self.display_name)

    def close(self):
        if self._closed:
            return
        for app in self._apps:
            app.stop()
        if self.clipboard is not None:
            self.clipboard.close()
        if self.prefix is not None:
            self.end_wine()
        super().close()

    def start(self, program, args=(), env=None):
        """Runs a .exe through wine-run on this desktop and returns its WineApp."""
        if self._closed:
            raise DesktopError("the desktop is already closed")
        if not os.path.isfile(program):
            raise DesktopError(f"expected a program at {program}")
        log_name = f"program-{len(self._apps)}.log"
        run_env = dict(self.wine_env, **(env or {}))
        proc = self.session.spawn([WINE_RUN, program] + list(args), run_env, log_name)
        app = WineApp(self, proc, os.path.basename(program), log_name)
        self._apps.append(app)
        return app

    # --- X server, with a window manager ---------------------------------

    def focused_window(self):
        """The managed window that holds the keyboard focus, or None.

        Not openbox's _NET_ACTIVE_WINDOW alone: openbox sets it as soon as it
        offers a Wine window the focus (WM_TAKE_FOCUS), and Wine takes it a
        little later; keys sent in between go nowhere."""
        prop = self._x.screen().root.get_full_property(self._atom("_NET_ACTIVE_WINDOW"), Xatom.WINDOW)
        if prop is None or not len(prop.value) or prop.value[0] == 0:
            return None
        active = prop.value[0]
        focus = self._x.get_input_focus().focus
        root = self._x.screen().root
        try:
            while hasattr(focus, "id") and focus.id != root.id:
                if focus.id == active:
                    return focus
                focus = focus.query_tree().parent
        except (xerror.BadWindow, xerror.BadDrawable):
            pass
        return None

    def pump(self):
        self.clipboard.pump()

    def end_wine(self):
        """Ends every Windows process on this desktop's prefix, and its wineserver."""
        env = dict(os.environ, WINEPREFIX=self.prefix)
        for argv in (["wineserver", "-k"], ["wineserver", "-w"]):
            subprocess.run(argv, env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=10)


def ocr_digit_lines(picture, scale=2):
    """The lines of digits tesseract reads in a picture, each as a string of
    its digits alone: where it puts the blanks between numbers in small print
    is not to be relied on. The picture is scaled up first, as tesseract
    wants letters some 30 pixels high: twice, for the digits of the 20-pixel
    bitmap face of "MS Sans Serif" (three times read 54 as 64 there)."""
    read = screen.tesseract(picture, scale, ["--psm", "6", "-c", "tessedit_char_whitelist=0123456789"])
    lines = ["".join(line.split()) for line in read.splitlines()]
    return [line for line in lines if line]


class ScreenPlatform(screen.XPlatform):
    """A program under Wine as the screens flow walks it (screen.run_flow),
    read from the root window of the X server Wine draws on."""

    def keys(self, title, typed, keys):
        if typed:
            self.app.type_in(title, typed)
        if keys:
            self.app.keys(title, *keys)


class WineApp(xdesktop.App):
    """One program running under Wine on a WineDesktop."""

    def windows(self):
        return self._desktop.visible_windows()

    def titles(self):
        return [w.title for w in self.windows()]

    def wait_active(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits until the window with this title is the active one, asking
        openbox to activate it if it is shown but not active."""
        shown_since = []

        def probe():
            window = self.find_window(title)
            focus = self._desktop.focused_window()
            if window is not None and focus is not None and focus.id == window.id:
                return window
            if window is not None and not shown_since:
                shown_since.append(time.monotonic())
            elif window is not None and time.monotonic() - shown_since[0] > 1.0:
                self._desktop.activate(window.id)
                shown_since[0] = time.monotonic()
            return None
        return self._wait(f"the window {title!r} to be active", probe, timeout)

    def keys(self, title, *names):
        """Presses keys by X keysym name in the window with this title, once it
        is active. A name with + is a chord: "ctrl+c"."""
        self.wait_active(title)
        for name in names:
            self._desktop.press_chord(xdesktop.chord(name))

    def type_ahead(self, title, names, gap):
        """Presses keys by X keysym name gap seconds apart, from the moment
        the window with this title is active, without waiting for any window
        the keys open: as a typist who does not watch the screen."""
        self.wait_active(title)
        self._desktop.press_spaced(names, gap)

    def type_in(self, title, text):
        """Types printable ASCII text in the window with this title."""
        self.wait_active(title)
        self._desktop.type(text)

    def copied(self, title, *names, timeout=DEFAULT_TIMEOUT):
        """Empties the clipboard, presses the keys that copy (in the window
        with this title) and returns the text the program put there.

        The keys are pressed again while the clipboard stays empty: a copy
        made while Wine's clipboard manager still takes in the emptied X
        clipboard is lost (it empties the Windows clipboard after the copy
        and then takes no notice of the copy's own update)."""
        clipboard = self._desktop.clipboard
        clipboard.clear()
        clipboard.wait_asked()
        pressed = []

        def probe():
            if not pressed or time.monotonic() - pressed[-1] > RECOPY:
                self.keys(title, *names)
                pressed.append(time.monotonic())
            return clipboard.read()
        return self._wait(f"the window {title!r} to copy a text for {' '.join(names)}", probe, timeout)

    def message(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits for a message box with this title and reads it through the
        clipboard: (text, buttons)."""
        self.wait_window(title, timeout)
        copied_title, text, buttons = message_parts(self.copied(title, "ctrl+c", timeout=timeout))
        if copied_title != title:
            raise DesktopError(f"the message box {title!r} copied the title {copied_title!r}")
        return text, buttons

    def field_text(self, title, timeout=DEFAULT_TIMEOUT):
        """The text of the line edit that holds the focus in this window."""
        return self.copied(title, "ctrl+a", "ctrl+c", timeout=timeout)

    def stop(self):
        """Ends the program if it still runs, with what it started in Wine."""
        running = self._proc.poll() is None
        xsession.end_group(self._proc)
        if running:
            self._desktop.end_wine()


_shared = None


def desktop():
    """The test process's one WineDesktop, started on first use."""
    global _shared
    if _shared is None:
        _shared = WineDesktop()
        atexit.register(_shared.close)
    return _shared


def start(program, args=(), env=None):
    """Starts a program on the shared desktop."""
    return desktop().start(program, args, env)

