"""The end-to-end desktop (tests/support/atspi.py) with a Wayland compositor on it.

A WaylandDesktop is a ReadingDesktop whose Xvfb shows one window: weston's output,
through weston's X11 backend (tests/support/compositor.py). Programs started on it run on
Qt's Wayland platform (QT_QPA_PLATFORM=wayland, no DISPLAY), with the
desktop's own D-Bus and accessibility buses, so they are read over AT-SPI as
on X11. Keys go through XTEST to weston's window, which holds the X focus,
and weston hands them to the Wayland window it has activated: the newest one.
Window titles and app_ids come from weston's protocol log.

With seat=False the compositor is weston's headless backend instead: text
input is offered but there is no seat, no keyboard and no pointer. With
screenshots=True weston offers its screenshots (tests/support/screen.py)
and shows no on-screen keyboard over them.
"""

import functools

import atspi
import compositor as wl
import xdesktop


class WaylandDesktop(atspi.ReadingDesktop):
    def __init__(self, seat=True, screenshots=False, **kwargs):
        self._seat = seat
        self._screenshots = screenshots
        self.compositor = None
        super().__init__(**kwargs)

    def _start(self):
        super()._start()
        self.compositor = wl.Compositor(self.session, seat=self._seat, screenshots=self._screenshots)
        if self._seat:
            output = xdesktop.wait_for("weston's output window on the X server",
                                       lambda: next(iter(self.visible_windows()), None),
                                       self.compositor.log_tail, timeout=10)
            self.activate(output.id)

    def close(self):
        if self.compositor is not None:
            self.compositor.close()
        super().close()

    def start(self, program, args=(), env=None):
        """Starts a program on the compositor; returns its WaylandApp."""
        mark = self.compositor.mark()
        run_env = dict(self.compositor.qt_client_env(), **(env or {}))
        app = super().start(program, args, run_env)
        app.__class__ = WaylandApp
        app._mark = mark
        return app


class WaylandApp(atspi.ReadingApp):
    """A program on a WaylandDesktop: its windows are the compositor's toplevels."""

    _mark = 0

    @property
    def compositor(self):
        return self._desktop.compositor

    def toplevels(self):
        """Every top-level window the program has made, shown or gone."""
        return self.compositor.toplevels(self._mark)

    def windows(self):
        found = []
        for t in self.compositor.shown(self._mark):
            x, y, width, height = t.geometry or (0, 0, 0, 0)
            found.append(xdesktop.WindowInfo(t.id, t.title, x, y, width, height))
        return found

    def wait_focus(self, timeout=xdesktop.DEFAULT_TIMEOUT):
        """Waits until a window of the program is active: weston activates the
        newest window, and gives it the keyboard focus of its seat."""
        def probe():
            active = self._roles().STATE_ACTIVE
            return next((acc for _, acc in self._toplevels() if acc.get_state_set().contains(active)),
                        None)
        return self._wait("a window of the program to be active",
                          lambda: self._guard(probe), timeout)

    def bound(self):
        """The globals the program's Wayland connection bound."""
        clients = {t.client for t in self.toplevels()}
        return sorted({name for client in clients for name in self.compositor.bound(client, self._mark)})

    def close_window(self, title):
        raise xdesktop.DesktopError("closing a window from outside is an X11 test; a Wayland test ends "
                                "the program with stop()")

    def describe(self):
        return f"{super().describe()}; weston's log ends:\n{self.compositor.log_tail(8)}"


@functools.cache
def desktop():
    """The test process's one WaylandDesktop, started on first use."""
    return WaylandDesktop()


def start(program, args=(), env=None):
    return desktop().start(program, args, env)
