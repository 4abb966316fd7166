"""Every screen of a program's flow as a student sees it (tests/support/
screen.py): the first window, each dialog as it opens, each result and the
error report, read from what the display shows 0.3 s after the window
appears: not of one colour, and OCR reads a word of its own text there.

On X11 without a window manager (Xvfb alone), on X11 with openbox, and on
Wayland (weston's screenshot), each a test class of its own:

usage: test_screens.py PATH/TO/TolvekN X11Test|OpenboxTest|WaylandTest
"""

import os
import time
import unittest

import desktop as e2e
import screen
import wayland
import xsession
from Xlib import X, Xatom, error as xerror, protocol

PROGRAM = None


class X11Platform:
    """The program on a Desktop's Xvfb, read from the root window's pixels."""

    def __init__(self, desktop, app):
        self.desktop = desktop
        self.app = app

    def wait_window(self, title):
        self.app.wait_window(title)
        return time.monotonic()

    def wait_gone(self, title):
        self.app.wait_window_gone(title)

    def picture(self, title):
        w = self.app.wait_window(title)
        return screen.x_picture(self.desktop._x, w.x, w.y, w.width, w.height)

    def keys(self, title, typed, keys):
        window = self.app.wait_window(title)
        focus = self.desktop.focused_window()
        if focus is None or focus.id != window.id:
            self.desktop.activate(window.id)
        e2e.wait_for(f"the window {title!r} to hold the keyboard focus",
                     lambda: getattr(self.desktop.focused_window(), "id", None) == window.id,
                     self.app.describe, timeout=10)
        if typed:
            self.desktop.send_keys([self.desktop.keysym_for_char(c) for c in typed])
        if keys:
            self.desktop.press(keys)


class OpenboxDesktop(e2e.Desktop):
    """A Desktop whose windows openbox manages: a program's windows are the
    clients openbox lists (_NET_CLIENT_LIST), each inside openbox's frame,
    and the focus goes where openbox gives it."""

    def _start(self):
        super()._start()
        self.session.spawn([xsession.tool("openbox", "openbox"), "--sm-disable"], log="openbox.log")
        e2e.wait_for("openbox to manage the screen", self._managed,
                     lambda: self._log_tail("openbox.log"), timeout=10)

    def _managed(self):
        prop = self._x.screen().root.get_full_property(self._atom("_NET_SUPPORTING_WM_CHECK"), Xatom.WINDOW)
        return prop is not None and len(prop.value) > 0

    def visible_windows(self, pid=None):
        root = self._x.screen().root
        prop = root.get_full_property(self._atom("_NET_CLIENT_LIST"), Xatom.WINDOW)
        found = []
        for wid in (list(prop.value) if prop is not None else []):
            window = self._x.create_resource_object("window", wid)
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                if pid is not None and self._pid(window) != pid:
                    continue
                geometry = window.get_geometry()
                origin = root.translate_coords(window, 0, 0)
                found.append(e2e.WindowInfo(wid, self._title(window), origin.x, origin.y,
                                            geometry.width, geometry.height))
            except (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch):
                continue
        return found

    def focused_window(self):
        """The client that holds the keyboard focus, or None."""
        focus = self._x.get_input_focus().focus
        clients = {w.id for w in self.visible_windows()}
        root = self._x.screen().root
        try:
            while hasattr(focus, "id") and focus.id != root.id:
                if focus.id in clients:
                    return focus
                focus = focus.query_tree().parent
        except (xerror.BadWindow, xerror.BadDrawable):
            pass
        return None

    def activate(self, window_id):
        """Asks openbox to activate a window, as a pager does."""
        window = self._x.create_resource_object("window", window_id)
        event = protocol.event.ClientMessage(window=window, client_type=self._atom("_NET_ACTIVE_WINDOW"),
                                             data=(32, [2, X.CurrentTime, 0, 0, 0]))
        self._x.screen().root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self._x.sync()


class WaylandPlatform(X11Platform):
    """The program on weston, read from weston's screenshot."""

    def wait_gone(self, title):
        self.app.wait_window_gone(title)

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
        return e2e.Desktop(accessibility="idle", black_root=True)


class OpenboxTest(FlowTest, unittest.TestCase):
    def make_desktop(self):
        return OpenboxDesktop(accessibility="idle", black_root=True)


class WaylandTest(FlowTest, unittest.TestCase):
    def make_desktop(self):
        return wayland.WaylandDesktop(screenshots=True)

    def platform(self, desktop, app):
        return WaylandPlatform(desktop, app)


if __name__ == "__main__":
    PROGRAM = e2e.program_from_argv()
    unittest.main(verbosity=2)
