"""What a scenario needs of the desktop a program runs on, and the choice of
that desktop. A scenario (tolvek1.py ... tolvek4.py, screens.py) is one
program's cases, run on Linux (linux_driver.py: the desktop of tests/support,
read through AT-SPI) and under Wine (wine_driver.py: tests/windows/wine.py,
read from the X server, the clipboard and OCR):

    python3 SCENARIO.py linux|wine PATH/TO/PROGRAM [unittest options]

A driver (from_argv()) starts the program and waits on its own terms:

    start(args=(), env=None) -> App; started(test, ...) also stops it after
    wait_for(what, probe, describe, timeout=, hopeless=)
    screen_platforms() -> {name: start(test) -> platform}; run_flow(platform)
                             the desktops the screens flow runs on, and the walk

and its App offers the same calls on both:

    wait_window(title) -> WindowInfo (id, title, x, y, width, height, size)
    wait_window_gone(title); find_window(title); windows()
    titles() -> the titles of the windows shown, oldest first
    keys(title, *names)      X keysym names; "ctrl+c" is a chord
    type(title, text)        printable ASCII
    message(title) -> Message(text, buttons, images): a message box
    wait_field(title, text)  the window's text field reads text
    answer(title, typed)     an input dialog answered (CANCEL: Escape)
    wait_rows(title, rows)   the window's list holds rows
    picture(window, top, bottom) -> Picture of the window's client area
    x_display()              the X server's name, to act on a window from outside
    close_window(title); wait_exit(never=()) -> status; close(title) -> status
    stop()
    describe(), status(), output() for failure messages

Not everything can be read everywhere, and a driver says what it can:

    reads_controls   every label, button, field and list row of a window at
                     any time, and where a control is (App.controls(),
                     extents()); without it, a message box's texts and only
                     the field or list that holds the focus (through the
                     clipboard), so a scenario moves the focus there first.
    reads_printed    what a window prints, as a screen reader hears it
                     (App.printed_text()); without it, ocr_digit_lines().
    type_ahead_gap   seconds between keys typed ahead of the dialogs
                     (App.type_ahead()), or None where a test of its own
                     tries that.
    reader()         a screen reader of the platform's own that a program
                     can be started for (Windows' UI Automation: then
                     App.wait_active()), or None; heard() starts one there.
"""

import os
import sys
from dataclasses import dataclass
from typing import Optional

import xpicture

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.dirname(HERE)
DRIVERS = {"linux": ("linux_driver", "e2e"), "wine": ("wine_driver", "windows")}
CANCEL = None  # answer(): Escape, no number


@dataclass
class Message:
    """A message box as a driver reads it: its text, its buttons' captions
    and the number of images it shows (None where that cannot be read)."""

    text: str
    buttons: list
    images: Optional[int] = None


class Picture(xpicture.Picture):
    """Rows of pixels of a window's client area as the screen shows them, 3
    bytes (red, green, blue) a pixel, and the depth of that screen."""

    def __init__(self, width, rows, depth):
        super().__init__(width, rows)
        self.depth = depth

    def crop(self, top, bottom, width=None):
        """Rows top..bottom-1, each cut to its first width pixels."""
        width = self.width if width is None else width
        return Picture(width, [row[:width * 3] for row in self.rows[top:bottom]], self.depth)


class Driver:
    """What both drivers keep alike: the program, and its name without the
    .exe a Windows build gives it."""

    def __init__(self, program):
        self.program = program
        self.program_name = os.path.splitext(os.path.basename(program))[0]

    def started(self, test, args=(), env=None):
        """start(), the program stopped (if it still runs) when the test case
        is done."""
        app = self.start(args, env)
        test.addCleanup(app.stop)
        return app

    def heard(self, test, title, elsewhere):
        """(reader, app, mark): the program started for the platform's own
        screen reader (reader()), the mark taken before it started, and, if
        title is given, once its window with that title is active. A test
        case on a platform without such a reader is skipped: what a reader is
        told there is judged by the tests named by elsewhere."""
        reader = self.reader()
        if reader is None:
            test.skipTest(f"{self.name}: screen readers are heard by {elsewhere}")
        mark = reader.mark()
        app = self.started(test, env=reader.env())
        if title is not None:
            app.wait_active(title)
        return reader, app, mark


class App:
    """What both drivers' apps do alike, on the platform's own app."""

    def __init__(self, app):
        self._app = app

    def describe(self):
        return self._app.describe()

    def status(self):
        return self._app.status()

    def output(self):
        return self._app.output()

    def stop(self):
        self._app.stop()

    def windows(self):
        return self._app.windows()

    def titles(self):
        return [w.title for w in self._app.windows()]

    def find_window(self, title):
        return self._app.find_window(title)

    def wait_window(self, title, **timeout):
        return self._app.wait_window(title, **timeout)

    def wait_window_gone(self, title, **timeout):
        self._app.wait_window_gone(title, **timeout)

    def close_window(self, title):
        self._app.close_window(title)

    def wait_exit(self, never=()):
        return self._app.wait_exit(never=never)

    def close(self, title):
        """Closes the window with this title as a window manager would and
        returns the program's exit status once it has ended."""
        self.close_window(title)
        return self.wait_exit()

    def answer(self, title, typed):
        """Answers the input dialog with this title: types the number, reads
        it back from the dialog's field and presses Return; Escape when typed
        is CANCEL. Returns once the dialog is gone."""
        if typed is CANCEL:
            self.keys(title, "Escape")
        else:
            self.type(title, typed)
            self.wait_field(title, typed)
            self.keys(title, "Return")
        self.wait_window_gone(title)


def from_argv():
    """The driver named by the first argument, for the program named by the
    second; both are taken off sys.argv, which is left to unittest."""
    if len(sys.argv) < 3 or sys.argv[1] not in DRIVERS:
        raise SystemExit(f"usage: {sys.argv[0]} {'|'.join(DRIVERS)} PROGRAM [unittest options]")
    module, folder = DRIVERS[sys.argv.pop(1)]
    program = os.path.abspath(sys.argv.pop(1))
    # The driver's own helpers sit with the tests of its platform.
    sys.path.insert(1, os.path.join(TESTS, folder))
    return __import__(module).Driver(program)
