"""The window watcher: a connection of its own to an X server that follows
the top-level windows as they are made, mapped and drawn into (DAMAGE), for
timing them (bench/timing.py on Linux, bench/wine.py under Wine).

It follows every window made on the root window that is not override-redirect:
the programs' own without a window manager, and the programs' and openbox's
frames with one (a managed window is reparented into its frame, so its map is
seen on the window itself). A window counts as drawn once its area on the
screen is no longer of one colour (xpicture.one_colour), looked at again
whenever DAMAGE says it was drawn into.

    watch = WindowWatch(display_name)
    watch.forget()
    proc = subprocess.Popen(...)
    window, mapped = watch.next_window(proc)
    drawn = watch.wait_drawn(window)
"""

import os
import select
import time

import xpicture
import xsession
from Xlib import X, Xatom, display as xdisplay, error as xerror
from Xlib.ext import damage

TIMEOUT = 20.0
SETTLE = 0.3  # seconds without drawing after which the screen counts as settled


class WatchError(xsession.SessionError):
    """A program did not show or draw a window as a measurement awaits."""


class WindowWatch:
    def __init__(self, display_name):
        self._x = xdisplay.Display(display_name)
        if not self._x.has_extension("DAMAGE"):
            raise WatchError("the X server lacks the DAMAGE extension")
        self._x.damage_query_version()
        # A window may be gone by the time it is asked about, or its DAMAGE
        # object made; the error that this gives back is no concern of a
        # measurement.
        self._x.set_error_handler(lambda error, request: None)
        self._root = self._x.screen().root
        self._root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._pid_atom = self._x.intern_atom("_NET_WM_PID")
        self._x.sync()
        self._alive = set()
        self._maps = []

    def close(self):
        self._x.close()

    def _follow(self, window, now):
        """A new window on the root: its own map events from now on. One mapped
        before this reached the server counts as mapped now."""
        window.change_attributes(event_mask=X.StructureNotifyMask)
        try:
            if window.get_attributes().map_state != X.IsUnmapped:
                self._maps.append((window, now))
        except (xerror.BadWindow, xerror.BadDrawable):
            pass

    def _pump(self, timeout):
        """Reads the events that arrive within timeout seconds (returning at
        the first batch) and returns the ids of the windows drawn into, or
        None when nothing arrived. Keeps the followed windows that exist
        (self._alive) and those mapped but not yet taken by next_window
        (self._maps, with the time seen)."""
        if not self._x.pending_events():
            ready, _, _ = select.select([self._x.fileno()], [], [], max(timeout, 0))
            if not ready:
                return None
        now = time.perf_counter()
        drawn = []
        while self._x.pending_events():
            event = self._x.next_event()
            if event.type == X.CreateNotify and event.parent == self._root:
                # Reported for every drawing into the window, from now on.
                event.window.damage_create(damage.DamageReportRawRectangles)
                if not event.override:
                    self._alive.add(event.window.id)
                    self._follow(event.window, now)
            elif event.type == X.DestroyNotify:
                self._alive.discard(event.window.id)
            elif event.type == X.MapNotify and event.event == event.window and event.window.id in self._alive:
                self._maps.append((event.window, now))
            elif event.type == self._x.extension_event.DamageNotify:
                drawn.append(event.drawable.id)
        return drawn

    def _pid(self, window):
        try:
            prop = window.get_full_property(self._pid_atom, Xatom.CARDINAL)
        except (xerror.BadWindow, xerror.BadDrawable):
            return None
        return int(prop.value[0]) if prop is not None and len(prop.value) else None

    def forget(self):
        """Reads what has happened so far; from now on only the windows made
        count (for next_window and wait_gone)."""
        self._x.sync()
        while self._pump(0) is not None:
            pass
        self._maps = []
        self._alive = set()

    def next_window(self, proc, of_pid=False, timeout=TIMEOUT):
        """Waits for the next window to be mapped, with of_pid the next of
        proc's own (_NET_WM_PID): under Wine its system processes map windows
        too. Returns (window, time seen)."""
        name = os.path.basename(proc.args[-1])
        deadline = time.monotonic() + timeout
        while True:
            while self._maps:
                window, seen = self._maps.pop(0)
                if not of_pid or self._pid(window) == proc.pid:
                    return window, seen
            if proc.poll() is not None:
                raise WatchError(f"{name} ended with status {proc.returncode} before showing a window")
            if time.monotonic() >= deadline:
                raise WatchError(f"{name} showed no window within {timeout:g} s")
            self._pump(min(deadline - time.monotonic(), 0.1))

    def _drawn(self, window):
        return xpicture.one_colour(self._x, window) is False

    def wait_drawn(self, window, timeout=TIMEOUT, uniform_ok=False):
        """Waits until the window is drawn and returns the time. With uniform_ok
        a window of one colour counts as drawn once nothing has been drawn
        into it for SETTLE seconds (an empty window in its background colour)."""
        deadline = time.monotonic() + timeout
        last = time.perf_counter()
        if self._drawn(window):
            return last
        while True:
            wait = deadline - time.monotonic()
            drawn = self._pump(min(wait, SETTLE) if uniform_ok else wait)
            if drawn is None and uniform_ok:
                return last
            if drawn and window.id in drawn:
                last = time.perf_counter()
                if self._drawn(window):
                    return last
            if time.monotonic() >= deadline:
                raise WatchError(f"window {window.id:#x} was not drawn within {timeout:g} s")

    def _quiet(self, quiet, deadline):
        """Reads events until nothing has been drawn for `quiet` seconds;
        False if the deadline came first."""
        quiet_since = time.monotonic()
        while time.monotonic() - quiet_since < quiet:
            if self._pump(quiet - (time.monotonic() - quiet_since)):
                quiet_since = time.monotonic()
            if time.monotonic() >= deadline:
                return False
        return True

    def settle(self, quiet=SETTLE, timeout=TIMEOUT):
        """Waits until nothing has been drawn for `quiet` seconds."""
        if not self._quiet(quiet, time.monotonic() + timeout):
            raise WatchError("the screen did not settle")

    def wait_gone(self, pid, quiet=0.0, timeout=10.0):
        """Waits until the windows of process pid made since forget() are
        destroyed, and those without a pid (a window manager's frames) with
        them; then, with quiet, until nothing has been drawn for that long.
        Windows of other processes (Wine's own) may stay."""
        deadline = time.monotonic() + timeout
        owners = {}
        while time.monotonic() < deadline:
            for window in self._alive:
                if window not in owners:
                    owners[window] = self._pid(self._x.create_resource_object("window", window))
            if not any(owners[w] in (None, pid) for w in self._alive):
                break
            self._pump(0.1)
        if quiet:
            self._quiet(quiet, deadline)
