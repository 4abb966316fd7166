"""A private Wayland compositor on a private X session (xsession.py), for the
end-to-end tests (tests/e2e/wayland.py) and the benchmarks (bench/wayland.py).

A Compositor starts Debian's weston on the session's X server, with its X11
backend drawing with its CPU renderer: one output window, and a seat whose
keyboard is the X keyboard, so that key events sent through XTEST to that
window reach the focused Wayland window. With seat=False it uses weston's
headless backend instead: no seat at all, no keyboard, no pointer. Weston
carries the session's marker and dies with the caller, as everything the
session starts (its runtime folder is in the session's). It logs every
protocol message between its clients and itself (weston's "proto" log scope)
to a pipe; a thread reads the log and stamps each line with the time it
arrived. From that log the Compositor knows, from outside the programs, each
top-level window's title, app_id, window geometry (with the title bar and
frame that the program draws itself), when its first picture was committed,
and which globals each client bound.
"""

import os
import re
import shutil
import signal
import subprocess
import threading
import time
from dataclasses import dataclass, field

import xsession

TIMEOUT = 20.0


class CompositorError(xsession.SessionError):
    """The compositor, or a client of it, did not do what was awaited."""


@dataclass
class Toplevel:
    """One xdg_toplevel, as its client described it to the compositor."""

    client: str
    id: int
    surface: int
    title: str = ""
    app_id: str = ""
    geometry: tuple = None       # (x, y, width, height): the window with its frame
    first_picture: float = None  # time.perf_counter() when its first buffer arrived
    mapped: bool = False
    gone: bool = False
    created: int = 0             # its place in the log (Compositor.mark())


@dataclass
class _Client:
    xdg_surfaces: dict = field(default_factory=dict)  # xdg_surface id: wl_surface id
    toplevels: dict = field(default_factory=dict)     # live xdg_toplevel id: Toplevel
    every: list = field(default_factory=list)         # every Toplevel, in order
    attached: set = field(default_factory=set)        # wl_surfaces with a buffer pending
    bound: list = field(default_factory=list)         # (place in the log, interface name) of each bind


_LINE = re.compile(r"^\[[^\]]*\]\[proto\] client (\S+) rq (\w+)@(\d+)\.(\w+)\((.*)\)\s*$")
_NEW_ID = re.compile(r"new id (\w+)@(\d+)")
_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


class Compositor:
    """weston with the protocol log, ended by close()."""

    def __init__(self, session, seat=True, width=1240, height=980, screenshots=False):
        """screenshots: weston starts with --debug, which offers its
        screenshot protocol (weston-screenshooter) and its debug scopes
        (weston-debug) to every client, and without its on-screen keyboard,
        which it would otherwise show over every window with a text field."""
        self.runtime_dir = os.path.join(session.tmp, "wayland")
        os.makedirs(self.runtime_dir, mode=0o700, exist_ok=True)
        self.socket = "tolvek-wayland"
        self._lock = threading.Condition()
        self._lines = []  # (arrival time, text)
        self._clients = {}
        self._parsed = 0
        argv = [xsession.tool("weston", "weston"), "--no-config", f"--socket={self.socket}", "--idle-time=0",
                "--logger-scopes=log,proto", f"--width={width}", f"--height={height}"]
        argv += ["--backend=x11-backend.so", "--use-pixman"] if seat else ["--backend=headless-backend.so"]
        if screenshots:
            config = os.path.join(self.runtime_dir, "weston.ini")
            with open(config, "w") as f:
                f.write("[input-method]\npath=\n")
            argv[argv.index("--no-config")] = f"--config={config}"
            argv.append("--debug")
        env = dict(session.env, XDG_RUNTIME_DIR=self.runtime_dir)
        if not seat:
            env.pop("DISPLAY", None)
        setpriv = shutil.which("setpriv")
        if setpriv:  # weston dies with this process
            argv = [setpriv, "--pdeathsig", "KILL", "--"] + argv
        # Not session.spawn(): the log is read from a pipe as it is written.
        self._proc = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                      start_new_session=True, close_fds=True)
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()
        try:
            self.wait("weston to offer its socket and start its shell",
                      lambda: os.path.exists(os.path.join(self.runtime_dir, self.socket))
                      and any("launching" in text and "desktop-shell" in text
                              for _, text in self._snapshot()))
        except BaseException:
            self.close()
            raise

    # --- the log -------------------------------------------------------

    def _read(self):
        for raw in self._proc.stderr:
            now = time.perf_counter()
            with self._lock:
                self._lines.append((now, raw.decode("utf-8", "replace").rstrip("\n")))
                self._lock.notify_all()
        with self._lock:
            self._lock.notify_all()

    def _snapshot(self):
        with self._lock:
            return list(self._lines)

    def log_tail(self, lines=15):
        return "\n".join(text for _, text in self._snapshot()[-lines:]) or "(empty log)"

    def mark(self):
        """A place in the log: what comes after it is newer."""
        with self._lock:
            return len(self._lines)

    def _parse(self):
        """Folds the new log lines into the state of the clients."""
        with self._lock:
            first = self._parsed
            new = self._lines[first:]
            self._parsed = len(self._lines)
        for index, (when, text) in enumerate(new, first):
            m = _LINE.match(text)
            if not m:
                continue
            client_id, interface, obj, request, args = m.groups()
            obj = int(obj)
            client = self._clients.setdefault(client_id, _Client())
            if interface == "wl_registry" and request == "bind":
                names = _STRING.findall(args)
                if names:
                    client.bound.append((index, names[0]))
            elif interface == "xdg_wm_base" and request == "get_xdg_surface":
                new_id = _NEW_ID.search(args)
                surface = re.search(r"wl_surface@(\d+)", args[new_id.end():] if new_id else args)
                if new_id and surface:
                    client.xdg_surfaces[int(new_id.group(2))] = int(surface.group(1))
            elif interface == "xdg_surface" and request == "get_toplevel":
                new_id = _NEW_ID.search(args)
                if new_id:
                    toplevel = Toplevel(client_id, int(new_id.group(2)), client.xdg_surfaces.get(obj, -1),
                                        created=index)
                    client.toplevels[toplevel.id] = toplevel
                    client.every.append(toplevel)
            elif interface == "xdg_surface" and request == "set_window_geometry":
                surface = client.xdg_surfaces.get(obj)
                for toplevel in client.toplevels.values():
                    if toplevel.surface == surface and not toplevel.gone:
                        toplevel.geometry = tuple(int(v) for v in args.split(","))
            elif interface == "xdg_toplevel" and obj in client.toplevels:
                toplevel = client.toplevels[obj]
                strings = _STRING.findall(args)
                if request == "set_title" and strings:
                    toplevel.title = strings[0]
                elif request == "set_app_id" and strings:
                    toplevel.app_id = strings[0]
                elif request == "destroy":
                    toplevel.gone = True
                    del client.toplevels[obj]
            elif interface == "wl_surface" and request == "attach":
                if args.startswith("nil"):
                    client.attached.discard(obj)
                    for toplevel in client.toplevels.values():
                        if toplevel.surface == obj and not toplevel.gone:
                            toplevel.mapped = False
                else:
                    client.attached.add(obj)
            elif interface == "wl_surface" and request == "commit" and obj in client.attached:
                client.attached.discard(obj)
                for toplevel in client.toplevels.values():
                    if toplevel.surface == obj and not toplevel.gone:
                        toplevel.mapped = True
                        if toplevel.first_picture is None:
                            toplevel.first_picture = when
            elif interface == "wl_surface" and request == "destroy":
                for toplevel in client.toplevels.values():
                    if toplevel.surface == obj:
                        toplevel.gone = True

    def toplevels(self, since=0):
        """Every top-level window made after the mark `since`, shown or not."""
        self._parse()
        return [t for client in self._clients.values() for t in client.every if t.created >= since]

    def shown(self, since=0):
        """The top-level windows made after `since` that have a picture on the screen."""
        return [t for t in self.toplevels(since) if t.mapped and not t.gone]

    def bound(self, client, since=0):
        """The globals a client has bound after the mark `since`, in order.
        weston names a client by an address, which a later client may get
        again: the mark leaves out the binds of one before it."""
        self._parse()
        return [name for index, name in self._clients.get(client, _Client()).bound if index >= since]

    def wait(self, what, probe, timeout=TIMEOUT, hopeless=None):
        deadline = time.monotonic() + timeout
        while True:
            value = probe()
            if value:
                return value
            if self._proc.poll() is not None:
                raise CompositorError(f"expected {what}; weston ended with status "
                                      f"{self._proc.returncode}:\n{self.log_tail()}")
            if hopeless is not None and hopeless():
                raise CompositorError(f"expected {what}; the client ended")
            left = deadline - time.monotonic()
            if left <= 0:
                raise CompositorError(f"expected {what} within {timeout:g} s; weston's log ends:\n"
                                      f"{self.log_tail()}")
            with self._lock:
                self._lock.wait(min(left, 0.05))

    # --- clients -------------------------------------------------------

    def client_env(self):
        """What a client needs to find this compositor."""
        return {"WAYLAND_DISPLAY": self.socket, "XDG_RUNTIME_DIR": self.runtime_dir}

    def qt_client_env(self):
        """What a Qt program needs to run on this compositor alone: client_env()
        with Qt's Wayland platform, and no X display to fall back on."""
        return dict(self.client_env(), QT_QPA_PLATFORM="wayland", DISPLAY="")

    def kill(self):
        """Ends weston at once, as a crashed compositor goes: every client's
        connection breaks."""
        xsession.end_group(self._proc, first=signal.SIGKILL)

    def close(self):
        xsession.end_group(self._proc)
        self._reader.join(2)
        self._proc.stderr.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
