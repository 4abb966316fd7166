"""The scenarios on Linux: each program on the shared desktop of tests/support
(a private Xvfb with its own session and accessibility buses, no window
manager), driven with key events through XTEST and read through AT-SPI, as a
screen reader reads it. The screens flow also runs with openbox and on
weston. Besides the expected texts (expected.py) and the window pictures
(xpicture.py), the one module of the scenarios that knows tests/support.
"""

import atspi
import driver
import printed
import screen
import wayland
import xdesktop

class Driver(driver.Driver):
    name = "linux"
    reads_controls = True
    reads_printed = True
    type_ahead_gap = None  # test_tolvek4_typeahead.py, run alone

    def start(self, args=(), env=None):
        return App(atspi.start(self.program, args, env))

    def reader(self):
        return None

    def ocr_digit_lines(self, picture):
        raise NotImplementedError("the printed text is read through AT-SPI here")

    def wait_for(self, what, probe, describe, **kwargs):
        return xdesktop.wait_for(what, probe, describe, **kwargs)

    def screen_platforms(self):
        """X11 without a window manager, with openbox, and weston, each a
        new desktop: a function of a test case that starts the program there
        and returns the platform screen.run_flow() walks."""
        def on(make_desktop, platform):
            def start(test):
                desktop = make_desktop()
                test.addCleanup(desktop.close)
                app = desktop.start(self.program)
                test.addCleanup(app.stop)
                return platform(desktop, app)
            return start
        return {
            "X11": on(lambda: xdesktop.Desktop(accessibility="idle", black_root=True), X11Platform),
            "Openbox": on(lambda: xdesktop.Desktop(accessibility="idle", black_root=True, window_manager=True), X11Platform),
            "Wayland": on(lambda: wayland.WaylandDesktop(screenshots=True), WaylandPlatform),
        }

    def run_flow(self, platform):
        return screen.run_flow(self.program_name, platform)


class App(driver.App):
    """A program on the shared desktop. Keys go to the window that holds the
    focus (without a window manager, the program's topmost one is given it);
    the title names the window they are meant for."""

    def keys(self, title, *names):
        for name in names:
            if "+" in name:
                self._app.press_chord(*xdesktop.chord(name))
            else:
                self._app.key(name)

    def type(self, title, text):
        self._app.type(text)

    def controls(self, title):
        """The window's labels (texts), buttons, text fields and images, once
        both the X server and AT-SPI show it."""
        return self._app.wait_dialog(title)

    def extents(self, title, name):
        return self._app.extents(title, name)

    def message(self, title):
        box = self._app.wait_dialog(title)
        # One label holds the text: a box of more compares as a list.
        text = box.texts[0] if len(box.texts) == 1 else box.texts
        return driver.Message(text, box.buttons, box.images)

    def wait_field(self, title, text, timeout=xdesktop.DEFAULT_TIMEOUT):
        """Waits until the window's first text field reads text."""
        self._app.wait_text_field(text, title, timeout=timeout)

    def wait_rows(self, title, rows, timeout=xdesktop.DEFAULT_TIMEOUT):
        self._app.wait_list_rows(rows, title, timeout=timeout)

    def picture(self, window, top=0, bottom=None):
        desktop = self._app._desktop
        shown = desktop.picture(window, top, bottom)
        return driver.Picture(shown.width, shown.rows, desktop._x.screen().root_depth)

    def x_display(self):
        """The X server's name, for a test that acts on it as a window
        manager would."""
        return self._app._desktop.display_name

    def printed_text(self, title):
        return PrintedText(self._app, title)


class PrintedText:
    """What a screen reader reads of a window's print surface: its text, and
    the text-changed events it hears."""

    def __init__(self, app, title):
        self._app = app
        self._title = title
        self._heard = None

    def wait_lines(self, lines):
        printed.wait_lines(self._app, lines, self._title)

    def listen(self):
        self._heard = printed.TextChanges(self._app, self._title)

    def close(self):
        if self._heard is not None:
            self._heard.close()

    def press_and_read(self, key, lines):
        """Presses key; waits until the events heard clear the text and print
        lines, and the window's text reads them."""
        printed.press_and_read(self._app, self._heard, key, lines, self._title)

    def replay(self):
        """The text that every event heard builds."""
        return self._heard.replay()


class X11Platform(screen.XPlatform):
    """The program on a Desktop's Xvfb, read from the root window's pixels."""

    def keys(self, title, typed, keys):
        self.desktop.give_focus(self.app.wait_window(title), self.app.describe)
        if typed:
            self.desktop.type(typed)
        if keys:
            self.desktop.press(keys)


class WaylandPlatform(X11Platform):
    """The program on weston, read from weston's screenshot."""

    def picture(self, title):
        return screen.weston_picture(self.desktop.compositor, title)

    def keys(self, title, typed, keys):
        # weston gives the keyboard to the newest window: the one named.
        self.app.wait_window(title)
        if typed:
            self.app.type(typed)
        if keys:
            self.app.key(*keys)
