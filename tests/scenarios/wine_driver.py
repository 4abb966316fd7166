"""The scenarios under Wine: each .exe on the shared WineDesktop of wine.py
(Xvfb, openbox and a Wine prefix of its own), driven with key events through
XTEST and read from outside: titles from the X server, texts through the
clipboard (a message box copies its text, a field its selection, a list its
current row), what a window prints by OCR; what Windows' screen readers are
told through uia.py's stand-in.
"""

import driver
import screen
import uia
import wine


class Driver(driver.Driver):
    name = "wine"
    reads_controls = False
    reads_printed = False
    type_ahead_gap = 0.010

    def start(self, args=(), env=None):
        return App(wine.start(self.program, args, env))

    def reader(self):
        """The stand-in of Windows' UI Automation on the shared desktop; a
        program it is to hear is started with env=reader.env()."""
        return Reader(uia.reader())

    def ocr_digit_lines(self, picture):
        return wine.ocr_digit_lines(picture)

    def wait_for(self, what, probe, describe, **kwargs):
        return wine.wait_for(what, probe, describe, **kwargs)

    def screen_platforms(self):
        def start(test):
            app = wine.desktop().start(self.program)
            test.addCleanup(app.stop)
            return wine.ScreenPlatform(wine.desktop(), app)
        return {"Wine": start}

    def run_flow(self, platform):
        return screen.run_flow(self.program_name, platform)


class Reader:
    """uia.py's screen reader (env, look, mark, events, notifications,
    wait_notification) with its ways of reading the trees it is given, and
    after()."""

    outline = staticmethod(uia.outline)
    walk = staticmethod(uia.walk)

    def __init__(self, reader):
        self._reader = reader

    def __getattr__(self, name):
        return getattr(self._reader, name)

    def after(self, press, text):
        """Calls press() and waits for a notification of text raised after it."""
        told = self._reader.mark()
        press()
        self._reader.wait_notification(text, told)


class App(driver.App):
    """A program under Wine. Keys go to the window with the title given, once
    it is the active one."""

    def wait_active(self, title):
        return self._app.wait_active(title)

    def keys(self, title, *names):
        self._app.keys(title, *names)

    def type_ahead(self, title, names, gap):
        self._app.type_ahead(title, names, gap)

    def type(self, title, text):
        self._app.type_in(title, text)

    def message(self, title):
        text, buttons = self._app.message(title)
        return driver.Message(text, buttons)

    def wait_field(self, title, text, timeout=wine.DEFAULT_TIMEOUT):
        """The text of the field that holds the focus in the window, copied
        once (the copy waits for the program), must be text."""
        copied = self._app.field_text(title, timeout=timeout)
        if copied != text:
            raise AssertionError(f"the field of {title!r} holds {copied!r}, expected {text!r}")

    def wait_rows(self, title, rows):
        """The rows of the list that holds the focus, from its current row
        (its first, when the list has just taken the focus): read with Ctrl+C
        and Down; one more Down must leave the current row on the last, so
        there are no more."""
        if not rows:
            raise ValueError("an empty list has no current row to copy")
        read = []
        for _ in rows:
            read.append(self._app.copied(title, "ctrl+c"))
            self._app.keys(title, "Down")
        if read != list(rows):
            raise AssertionError(f"the list of {title!r} holds {read!r}, expected {list(rows)!r}")
        after = self._app.copied(title, "ctrl+c")
        if after != read[-1]:
            raise AssertionError(f"a row after the last one: {after!r}")

    def x_display(self):
        """The X server's name, for a test that acts on it as another client."""
        return wine.desktop().display_name

    def picture(self, window, top=0, bottom=None):
        desktop = wine.desktop()
        shown = desktop.picture(window, top, bottom)
        return driver.Picture(shown.width, shown.rows, desktop._x.screen().root_depth)
