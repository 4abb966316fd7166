"""Every screen of a program's flow as a student sees it (tests/support/
screen.py): the first window, each dialog as it opens, each result and the
error report, read from what the display shows 0.3 s after the window
appears: not of one colour, and OCR reads a word of its own text there.

On X11 without a window manager (Xvfb alone), on X11 with openbox, and on
Wayland (weston's screenshot), each a test class of its own:

usage: test_screens.py PATH/TO/TolvekN X11Test|OpenboxTest|WaylandTest
"""

import os
import unittest

import screen
import wayland
import xdesktop

PROGRAM = None


class X11Platform(screen.XPlatform):
    """The program on a Desktop's Xvfb, read from the root window's pixels."""

    def keys(self, title, typed, keys):
        window = self.app.wait_window(title)
        focus = self.desktop.focused_window()
        if focus is None or focus.id != window.id:
            self.desktop.activate(window.id)
        xdesktop.wait_for(f"the window {title!r} to hold the keyboard focus",
                          lambda: getattr(self.desktop.focused_window(), "id", None) == window.id,
                          self.app.describe, timeout=10)
        if typed:
            self.desktop.send_keys([self.desktop.keysym_for_char(c) for c in typed])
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


class FlowTest:
    """Each program's flow, screen by screen; a subclass says on what."""

    def make_desktop(self):
        raise NotImplementedError

    def platform(self, desktop, app):
        return X11Platform(desktop, app)

    def test_every_screen_shows_its_words(self):
        desktop = self.make_desktop()
        self.addCleanup(desktop.close)
        app = desktop.start(PROGRAM)
        self.addCleanup(app.stop)
        judged = screen.run_flow(os.path.basename(PROGRAM), self.platform(desktop, app))
        for what, taken, read in judged:
            print(f"{what}: {taken:.2f} s: {' '.join(read)}")


class X11Test(FlowTest, unittest.TestCase):
    def make_desktop(self):
        return xdesktop.Desktop(accessibility="idle", black_root=True)


class OpenboxTest(FlowTest, unittest.TestCase):
    def make_desktop(self):
        return xdesktop.Desktop(accessibility="idle", black_root=True, window_manager=True)


class WaylandTest(FlowTest, unittest.TestCase):
    def make_desktop(self):
        return wayland.WaylandDesktop(screenshots=True)

    def platform(self, desktop, app):
        return WaylandPlatform(desktop, app)


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
