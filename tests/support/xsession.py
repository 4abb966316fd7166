"""A private X session: its own X server (Xvfb), D-Bus session bus and
accessibility bus, and a window manager (openbox) when asked for, for the
desktop of the end-to-end tests and the benchmarks (xdesktop.py), the Windows
tests and benchmarks under Wine, and the C++ tests that need a real X server
(xrun.py).

    with XSession() as session:
        proc = session.spawn([program], log="program.log")
        ...

session.env is the environment of a program on this session (DISPLAY,
DBUS_SESSION_BUS_ADDRESS, a private HOME and XDG folders, C.UTF-8). Everything
that spawn() starts runs in a process group of its own, dies with the calling
process (PR_SET_PDEATHSIG, through setpriv) and carries this session's marker
in its environment, so that close() ends it all, also after a failed or
interrupted run. Python finds this module on PYTHONPATH, which ctest and the
tools set.
"""

import atexit
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time
import uuid
import warnings

MARKER = "TOLVEK_SESSION_RUN"
INHERIT = object()  # spawn(log=INHERIT): the program writes to this process's output


class SessionError(AssertionError):
    """The session, or something started on it, did not come up as expected."""


def tool(name, package):
    """The path of a program, also from the folders where Debian keeps daemons,
    or a SessionError that names the Debian package to install."""
    path = shutil.which(name)
    if path is not None:
        return path
    for directory in ("/usr/libexec", "/usr/lib/at-spi2-core", "/usr/lib/at-spi2"):
        candidate = os.path.join(directory, name)
        if os.access(candidate, os.X_OK):
            return candidate
    raise SessionError(f"{name} not found; install the Debian package {package}")


def read_line(fd, proc, what, timeout=10.0):
    """The first line written to fd by proc, within timeout seconds."""
    deadline = time.monotonic() + timeout
    data = b""
    while b"\n" not in data:
        left = deadline - time.monotonic()
        if left <= 0 or proc.poll() is not None:
            raise SessionError(f"expected {what} within {timeout:g} s; seen: {data!r}, "
                               f"process status {proc.poll()}")
        ready, _, _ = select.select([fd], [], [], min(left, 0.2))
        if ready:
            chunk = os.read(fd, 4096)
            if not chunk and proc.poll() is not None:
                continue
            data += chunk
    return data.decode().strip()


def end_group(proc, grace=2.0, first=signal.SIGTERM):
    """Ends a process started in a session of its own, and its process group:
    the signal `first` (TERM unless told), then KILL after `grace` seconds."""
    for sig in dict.fromkeys((first, signal.SIGKILL)):  # KILL once if first is KILL
        if proc.poll() is None:
            try:
                os.killpg(proc.pid, sig)
            except (ProcessLookupError, PermissionError):
                pass
        try:
            proc.wait(grace)
            return
        except subprocess.TimeoutExpired:
            continue


def _end_marked(token):
    """Kills what is left of the processes that carry this session's marker."""
    needle = f"{MARKER}={token}".encode()
    me = os.getpid()
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == me:
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if needle in f.read().split(b"\0"):
                    os.kill(int(entry), signal.SIGKILL)
        except (OSError, ProcessLookupError):
            continue


class Closing:
    """Something whose close() ends all it started, also when its start fails
    half-way, and that a with statement closes."""

    def _start_or_close(self, start, *args):
        """Runs start(*args); if that fails, close() ends what it began."""
        try:
            start(*args)
        except BaseException:
            self.close()
            raise

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class XSession(Closing):
    """Xvfb, a D-Bus session bus and the accessibility bus launcher.

    black_root: the root window is black (Xvfb -br), so that a window that is
    not drawn yet shows one colour.
    accessibility_now: the launcher starts the accessibility bus at once and
    the session waits for its address (a11y_address), as a screen reader's
    desktop has it; otherwise the bus starts when first asked for, as on a
    desktop without one.
    buses: False for the X server alone, without the two buses.
    depth: the bits a pixel of the screen.
    window_manager: openbox manages the screen, as on most users' desktops;
    the session waits until it has said so on the root window
    (_NET_SUPPORTING_WM_CHECK).
    """

    def __init__(self, width=1280, height=1024, black_root=False, accessibility_now=False, buses=True, depth=24,
                 window_manager=False):
        self._token = uuid.uuid4().hex
        self._children = []
        self._closed = False
        self.tmp = tempfile.mkdtemp(prefix="tolvek-session-")
        os.chmod(self.tmp, 0o700)
        self._setpriv = shutil.which("setpriv")
        self.a11y_address = None
        atexit.register(self.close)
        self._start_or_close(self._start, width, height, black_root, accessibility_now, buses, depth,
                             window_manager)

    def _start(self, width, height, black_root, accessibility_now, buses, depth, window_manager):
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/local/bin:/usr/bin:/bin"),
            "HOME": self.tmp,
            "XDG_RUNTIME_DIR": self.tmp,
            "XDG_CONFIG_HOME": os.path.join(self.tmp, "config"),
            "XDG_DATA_HOME": os.path.join(self.tmp, "data"),
            "XDG_CACHE_HOME": os.path.join(self.tmp, "cache"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            MARKER: self._token,
        }
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                self.env[name] = os.environ[name]

        argv = [tool("Xvfb", "xvfb"), "-nolisten", "tcp", "-noreset",
                "-screen", "0", f"{width}x{height}x{depth}", "-dpi", "96"]
        if black_root:
            argv.append("-br")
        self._x_server = len(self._children)
        self.display_name = ":" + self._spawn_reporting(argv, "-displayfd", "xvfb.log",
                                                        "Xvfb to report its display number")
        self.env["DISPLAY"] = self.display_name
        self.bus_address = None
        if buses:
            self._start_buses(accessibility_now)
        if window_manager:
            self._start_window_manager()

    def _start_buses(self, accessibility_now):
        self.bus_address = self._spawn_reporting(
            [tool("dbus-daemon", "dbus-daemon"), "--session", "--nofork", "--nopidfile"],
            "--print-address=", "dbus.log", "the session bus address")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.bus_address

        launcher = [tool("at-spi-bus-launcher", "at-spi2-core")]
        if accessibility_now:
            launcher.append("--launch-immediately")
        self.spawn(launcher, log="at-spi.log", death_signal=signal.SIGTERM)  # TERM: it then ends its bus
        if accessibility_now:
            self.a11y_address = self._wait_a11y_address()

    def _start_window_manager(self, timeout=10.0):
        """Starts openbox and waits until it manages the screen."""
        try:
            from Xlib import Xatom, display as xdisplay
        except ImportError as exc:
            raise SessionError(f"python3-xlib is missing ({exc}); install the Debian package python3-xlib")
        proc = self.spawn([tool("openbox", "openbox"), "--sm-disable"], log="openbox.log")
        x = xdisplay.Display(self.display_name)
        try:
            root = x.screen().root
            check = x.intern_atom("_NET_SUPPORTING_WM_CHECK")
            deadline = time.monotonic() + timeout
            while True:
                prop = root.get_full_property(check, Xatom.WINDOW)
                if prop is not None and len(prop.value) > 0:
                    return
                if proc.poll() is not None or time.monotonic() >= deadline:
                    raise SessionError(f"expected openbox to manage the screen within {timeout:g} s; seen: "
                                       f"openbox {'ended' if proc.poll() is not None else 'running'}, "
                                       f"{self.log_tail('openbox.log')}")
                time.sleep(0.05)
        finally:
            x.close()

    def _spawn_reporting(self, argv, option, log, what):
        """Starts argv with `option` naming a pipe (as "-displayfd N" or
        "--print-address=N") and returns the line it writes there."""
        read_fd, write_fd = os.pipe()
        try:
            extra = [option, str(write_fd)] if not option.endswith("=") else [f"{option}{write_fd}"]
            proc = self.spawn(argv + extra, log=log, pass_fds=(write_fd,))
            os.close(write_fd)
            write_fd = None
            return read_line(read_fd, proc, what)
        finally:
            os.close(read_fd)
            if write_fd is not None:
                os.close(write_fd)

    def _wait_a11y_address(self, timeout=10.0):
        with warnings.catch_warnings():
            warnings.simplefilter("ignore", ImportWarning)
            try:
                from gi.repository import Gio, GLib
            except ImportError as exc:
                raise SessionError(f"GObject introspection for Python is missing ({exc}); "
                                   "install the Debian package python3-pyatspi")
        conn = Gio.DBusConnection.new_for_address_sync(
            self.bus_address,
            Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        deadline = time.monotonic() + timeout
        seen = ""
        try:
            while time.monotonic() < deadline:
                try:
                    reply = conn.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                           None, GLib.VariantType("(s)"),
                                           Gio.DBusCallFlags.NO_AUTO_START, 1000, None)
                    address = reply.unpack()[0]
                    if address:
                        return address
                except GLib.Error as exc:
                    seen = exc.message
                time.sleep(0.05)
        finally:
            conn.close_sync(None)
        raise SessionError(f"expected the accessibility bus (org.a11y.Bus) to give its address within "
                           f"{timeout:g} s; seen: {seen}; {self.log_tail('at-spi.log')}")

    def spawn(self, argv, env=None, log=None, pass_fds=(), death_signal=signal.SIGKILL):
        """Starts argv on this session, its output in the log file `log` (None:
        discarded; INHERIT: this process's output); env adds to session.env.
        close() ends it."""
        if self._closed:
            raise SessionError("the session is already closed")
        if self._setpriv:
            argv = [self._setpriv, "--pdeathsig", signal.Signals(death_signal).name[3:], "--"] + list(argv)
        if log is INHERIT:
            out = err = None
        else:
            out = open(os.path.join(self.tmp, log), "ab") if log else subprocess.DEVNULL
            err = subprocess.STDOUT
        try:
            proc = subprocess.Popen(
                argv, env=dict(self.env, **(env or {})), stdin=subprocess.DEVNULL, stdout=out,
                stderr=err, start_new_session=True, pass_fds=pass_fds, close_fds=True)
        finally:
            if out not in (None, subprocess.DEVNULL):
                out.close()
        self._children.append(proc)
        return proc

    def kill_x_server(self):
        """Ends the X server at once, as a crashed one goes: every client's
        connection breaks."""
        end_group(self._children[self._x_server], first=signal.SIGKILL)

    def log_tail(self, name, lines=20):
        """The last lines of one of the session's log files."""
        try:
            with open(os.path.join(self.tmp, name), "rb") as f:
                text = f.read().decode("utf-8", "replace")
        except OSError:
            return "(no log)"
        return "\n".join(text.splitlines()[-lines:]) or "(empty log)"

    def close(self):
        """Ends everything this session started. Idempotent."""
        if self._closed:
            return
        self._closed = True
        for proc in reversed(self._children):
            end_group(proc)
        _end_marked(self._token)
        shutil.rmtree(self.tmp, ignore_errors=True)
