"""What a screen reader reads of a program's print surface: the window's
accessible is text, the lines printed since the last Cls, and each change is
announced with AT-SPI's object:text-changed:insert and :delete events.
"""

import xdesktop

def read_lines(app, title):
    """The window's text, split at its line ends; fails if it offers no text."""
    acc = app._toplevel(title)
    if acc is None:
        raise xdesktop.DesktopError(f"expected a window {title!r} on the accessibility bus")
    if "Text" not in acc.get_interfaces():
        raise xdesktop.DesktopError(f"the window {title!r} offers no text; its interfaces: {acc.get_interfaces()}")
    Text = app._desktop._Atspi.Text
    return Text.get_text(acc, 0, Text.get_character_count(acc)).split("\n")


def wait_lines(app, expected, title, timeout=xdesktop.DEFAULT_TIMEOUT):
    app._wait_reading(f"the printed lines {expected!r}", list(expected),
                      lambda: read_lines(app, title), timeout)


class TextChanges:
    """Listens for text-changed events of one window's accessible; replay()
    applies them in order to a text, as a screen reader keeps it."""

    def __init__(self, app, title):
        self._app = app
        self._title = title
        self.events = []
        Atspi = app._desktop._Atspi
        self._listener = Atspi.EventListener.new(self._heard)
        for kind in ("object:text-changed:insert", "object:text-changed:delete"):
            self._listener.register(kind)

    def _heard(self, event):
        try:
            if event.source is not None and event.source.get_name() == self._title:
                self.events.append((event.type.rsplit(":", 1)[-1], event.detail1, event.any_data))
        except Exception as exc:  # a source gone meanwhile is no event of ours
            self.events.append(("error", 0, str(exc)))

    def close(self):
        for kind in ("object:text-changed:insert", "object:text-changed:delete"):
            self._listener.deregister(kind)

    def mark(self):
        """A place in the events heard: those after it are newer."""
        return len(self.events)

    def replay(self, text="", since=0):
        """The text that the events after the mark `since` make of `text`."""
        for kind, position, data in self.events[since:]:
            data = data if isinstance(data, str) else ""
            if kind == "insert":
                text = text[:position] + data + text[position:]
            elif kind == "delete":
                text = text[:position] + text[position + len(data):]
        return text

    def redraw(self, since, text):
        """What the events after the mark `since` did to `text`, the window's
        text at the mark: (whether they removed all of it first, as a Cls
        does, or there was none; whether they inserted anything after that;
        the text they leave)."""
        after = self.events[since:]
        if not text:
            cleared = 0
        else:
            cleared = next((i + 1 for i, event in enumerate(after) if event == ("delete", 0, text)), None)
        inserted = cleared is not None and any(kind == "insert" for kind, _, _ in after[cleared:])
        return cleared is not None, inserted, self.replay(text, since)


def press_and_read(app, heard, key, lines, title, timeout=xdesktop.DEFAULT_TIMEOUT):
    """Presses key, then waits until the events heard after the press have
    cleared the window's text, if it had any, and printed it anew as lines,
    and until the window's text reads them. The window's text alone can read
    so before the program has handled the key: a press that prints the same
    lines again."""
    before = "\n".join(read_lines(app, title))
    mark = heard.mark()
    app.key(key)
    app._wait_reading(f"the text-changed events after {key} to clear the window and print {lines!r}",
                      (True, True, "\n".join(lines)), lambda: heard.redraw(mark, before), timeout)
    wait_lines(app, lines, title, timeout)
