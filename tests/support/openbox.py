"""A desktop of the end-to-end tests (desktop.py) with a window manager,
openbox, as most users have one: a program's windows are the clients openbox
lists (_NET_CLIENT_LIST), each its client area inside openbox's frame, and
the focus goes where openbox gives it.

    with OpenboxDesktop(accessibility="idle") as d:
        app = d.start(program)
"""

import desktop as e2e
import xsession
from Xlib import X, Xatom, error as xerror, protocol


class OpenboxDesktop(e2e.Desktop):
    """A Desktop whose windows openbox manages."""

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
