"""What Windows' screen readers are told by a program under Wine, the judge of
the Windows tests: Wine's UI Automation has no client side (no client ever
listens, so Qt raises nothing), so a WineDesktop's prefix gets a stand-in
for Windows' uiautomationcore.dll (uia/uiautomationcore.cpp) that says a
client listens and records, in a file of the session, every event and
notification the program's provider raises, and the window's tree at each
look: a look is what a screen reader does first, a WM_GETOBJECT with
UiaRootObjectId sent to the window in the foreground (uia/look.cpp).

    reader = uia.reader()                        # on wine.desktop()
    app = wine.start(program, env=reader.env())
    tree, focus = reader.look(title)             # ELEMENTs (below)
    mark = reader.mark()
    ... press ...
    reader.wait_notification("x1= 1;   x2= 2", mark)

An ELEMENT is a dict: name, type (UI Automation's control type: Window,
Button, Edit, List, ListItem, Text, ...), and where not empty description
(UIA's full description), help (its help text), focused and children. Only
the tests' own prefix gets the stand-in: the system folder of the
WineDesktop's copy, the only place Qt looks for it, and WINEDLLOVERRIDES has
Wine prefer it to its own. ctest names the stand-in and the look in
TOLVEK_UIA_STANDIN and TOLVEK_UIA_LOOK (tests/windows/CMakeLists.txt).
"""

import json
import os
import shutil
import subprocess
import time

import wine
import xdesktop
import xsession
from xdesktop import DesktopError

LOOK_TIMEOUT = 30.0


def windows_path(path):
    """The Windows path of a Linux one, through the Z: drive of every prefix."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def _built(variable):
    path = os.environ.get(variable)
    if not path or not os.path.isfile(path):
        raise DesktopError(f"{variable} must name the built file (ctest sets it; tests/windows/CMakeLists.txt), "
                           f"got {path!r}")
    return path


def walk(element):
    """The element and every element below it, depth first."""
    yield element
    for child in element.get("children", []):
        yield from walk(child)


def outline(element):
    """(type, name) of the element and each element below it, depth first."""
    return [(e["type"], e["name"]) for e in walk(element)]


class ScreenReader:
    """The stand-in on one WineDesktop, and its record."""

    def __init__(self, desktop):
        self._desktop = desktop
        self._look = _built("TOLVEK_UIA_LOOK")
        self.record_path = os.path.join(desktop.session.tmp, "uia-record.jsonl")
        system = os.path.join(desktop.prefix, "drive_c", "windows", "system32")
        target = os.path.join(system, "uiautomationcore.dll")
        # The copy's Wine files are hard links to the base prefix's: the link
        # goes, the stand-in takes its name in this copy alone.
        if os.path.lexists(target):
            os.unlink(target)
        shutil.copyfile(_built("TOLVEK_UIA_STANDIN"), target)
        self._looks = 0

    def env(self):
        """What a program started on the desktop needs to be heard: Wine
        loads the stand-in, which records into this reader's file."""
        given = self._desktop.wine_env.get("WINEDLLOVERRIDES", os.environ.get("WINEDLLOVERRIDES", ""))
        overrides = [o for o in given.split(";") if o]
        return {"WINEDLLOVERRIDES": ";".join(overrides + ["uiautomationcore=n"]),
                "TOLVEK_UIA_RECORD": windows_path(self.record_path)}

    def records(self):
        """Everything recorded so far, in order."""
        try:
            with open(self.record_path, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except FileNotFoundError:
            return []
        return [json.loads(line) for line in lines if line.strip()]

    def mark(self):
        """Where the record stands: what comes after is since the mark."""
        return len(self.records())

    def since(self, mark):
        return self.records()[mark:]

    def notifications(self, mark=0):
        """(text, element's type and name) of each notification since the mark."""
        return [(r["notification"], (r["element"]["type"], r["element"]["name"]))
                for r in self.since(mark) if "notification" in r]

    def events(self, kind, mark=0):
        """(type, name) of the element of each event of this kind ("focus",
        "window opened", ...) since the mark."""
        return [(r["element"]["type"], r["element"]["name"]) for r in self.since(mark) if r.get("event") == kind]

    def look(self, title, timeout=LOOK_TIMEOUT):
        """A screen reader's first look at the window in the foreground, which
        must be the one with this title: its tree, and the element it says
        has the focus, as (tree, focus)."""
        self._looks += 1
        log = f"look-{self._looks}.log"
        mark = self.mark()
        proc = self._desktop.session.spawn([wine.WINE_RUN, self._look], dict(self._desktop.wine_env, **self.env()),
                                           log)
        try:
            status = proc.wait(timeout)
        except subprocess.TimeoutExpired:
            xsession.end_group(proc)
            raise DesktopError(f"the look at {title!r} did not end within {timeout:g} s")
        with open(os.path.join(self._desktop.session.tmp, log), encoding="utf-8", errors="replace") as f:
            seen = f.read()
        if status != 0 or seen.splitlines()[-1:] != [title]:
            raise DesktopError(f"a look at the foreground window {title!r}: status {status}, it said {seen!r}")
        found = [r for r in self.since(mark) if "look" in r]
        if len(found) != 1:
            raise DesktopError(f"expected one look recorded, got {found!r}")
        return found[0]["look"], found[0]["focus"]

    def wait_notification(self, text, mark=0, timeout=xdesktop.DEFAULT_TIMEOUT):
        """Waits until a notification has been raised since the mark; returns
        every notification since the mark, as notifications() does, once
        the first with this text is there."""
        deadline = time.monotonic() + timeout
        while True:
            told = self.notifications(mark)
            if any(t == text for t, _ in told):
                return told
            if time.monotonic() > deadline:
                raise DesktopError(f"no notification {text!r} within {timeout:g} s; since the mark: {told!r}; "
                                   f"the last of all that was recorded since: {self.since(mark)[-6:]!r}")
            time.sleep(0.05)


_shared = None


def reader():
    """The screen reader of the test process's one WineDesktop (wine.desktop())."""
    global _shared
    if _shared is None:
        _shared = ScreenReader(wine.desktop())
    return _shared
