"""A program that cannot show its windows, or loses its display, prints one
Tajik line that names what is wrong and ends with exit status 1 (so no signal
ended it and no core was dumped):
- no display named at all; a display named that cannot be reached (X11 or
  Wayland); a Wayland session where Qt's Wayland plugin is not installed,
  made by a copy of the program beside a qt.conf that points Qt at a plugin
  folder without it;
- an X screen of 8 bits a pixel, which Qt cannot paint on;
- a Wayland compositor that takes the connection and never answers: the
  line comes after 5 s;
- the X server killed under each program, with its main window or a dialog
  open, and the Wayland compositor killed under each program's first window.

usage: test_unreachable.py PROGRAM... [unittest options]
"""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time
import unittest

import compositor as wl
import expected
import xdesktop
import xsession

PROGRAMS = []  # the paths given, the first for the cases that concern start-up alone

NO_DISPLAY = "экран нест (DISPLAY ва WAYLAND_DISPLAY холӣ), барнома оғоз намешавад."
UNREACHABLE = "ба экран пайваст шуда натавонист."
NO_WAYLAND_PLUGIN = "дар сессияи Wayland плагини Wayland-и Qt нест; бастаи qt6-wayland-ро насб кунед."
SHALLOW = "умқи ранги экран 8 бит аст (ақаллан 15 бит лозим), барнома оғоз намешавад."
SILENT = "композитори Wayland дар 5 сония ҷавоб надод, барнома оғоз намешавад."
LOST = "пайвастшавӣ ба экран қатъ шуд, барнома баста мешавад."

PATIENCE = 5.0  # seconds start-up waits for a compositor's first answer


def program(name):
    return next(p for p in PROGRAMS if os.path.basename(p) == name)


class UnreachableTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tolvek-unreachable-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        os.chmod(self.tmp, 0o700)
        self.program = PROGRAMS[0]
        self.name = os.path.basename(self.program)

    def run_program(self, program, env):
        base = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": self.tmp, "XDG_RUNTIME_DIR": self.tmp,
                "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"}
        for name in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"):
            if name in os.environ:
                base[name] = os.environ[name]
        run_env = {name: value for name, value in dict(base, **env).items() if value is not None}
        done = subprocess.run([program], env=run_env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=60)
        return done.returncode, done.stdout.decode(), done.stderr.decode()

    def check(self, program, env, line):
        status, out, err = self.run_program(program, env)
        self.assertEqual((status, out, err), (1, "", f"{os.path.basename(program)}: {line}\n"))

    def test_one_line_names_what_is_missing(self):
        cases = [
            ("no display", {}, NO_DISPLAY),
            ("no display, X11 asked for", {"QT_QPA_PLATFORM": "xcb"}, NO_DISPLAY),
            ("an X display that is not there", {"DISPLAY": ":999", "QT_QPA_PLATFORM": "xcb"}, UNREACHABLE),
            ("a Wayland display that is not there", {"WAYLAND_DISPLAY": "absent", "QT_QPA_PLATFORM": "wayland"},
             UNREACHABLE),
            ("a Wayland display, and no runtime folder to find it in",
             {"WAYLAND_DISPLAY": "absent", "QT_QPA_PLATFORM": "wayland", "XDG_RUNTIME_DIR": None}, UNREACHABLE),
        ]
        for what, env, line in cases:
            with self.subTest(what):
                self.check(self.program, env, line)

    def test_wayland_session_without_the_wayland_plugin(self):
        folder = os.path.join(self.tmp, "bin")
        plugins = os.path.join(self.tmp, "plugins")
        os.makedirs(os.path.join(plugins, "platforms"))
        os.makedirs(folder)
        program = shutil.copy(self.program, folder)
        with open(os.path.join(folder, "qt.conf"), "w") as conf:
            conf.write(f"[Paths]\nPlugins={plugins}\n")
        for what, env in (("session", {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "wayland-0"}),
                          ("asked for", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-0"})):
            with self.subTest(what):
                self.check(program, env, NO_WAYLAND_PLUGIN)

    def test_an_8_bit_screen(self):
        # Tolvek3 paints its first dialog at start, Tolvek4 its first on a
        # press; each of them crashed in Qt's painting on such a screen.
        with xsession.XSession(buses=False, depth=8) as session:
            for path in PROGRAMS:
                with self.subTest(os.path.basename(path)):
                    self.check(path, {"DISPLAY": session.display_name, "QT_QPA_PLATFORM": "xcb"}, SHALLOW)

    def test_a_compositor_that_never_answers(self):
        # A socket that takes connections and neither reads nor writes. Qt's
        # own connection would wait for its first answer for ever.
        listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.addCleanup(listener.close)
        listener.bind(os.path.join(self.tmp, "wayland-silent"))
        listener.listen(8)
        taken = []

        def take():
            while True:
                try:
                    taken.append(listener.accept()[0])
                except OSError:
                    return
        threading.Thread(target=take, daemon=True).start()
        self.addCleanup(lambda: [c.close() for c in taken])

        for what, env in (("asked for", {"QT_QPA_PLATFORM": "wayland"}),
                          ("a Wayland session with an input method", {"XDG_SESSION_TYPE": "wayland",
                                                                      "QT_IM_MODULE": "ibus"})):
            with self.subTest(what):
                started = time.monotonic()
                self.check(self.program, dict(env, WAYLAND_DISPLAY="wayland-silent"), SILENT)
                waited = time.monotonic() - started
                print(f"{what}: the line after {waited:.2f} s", file=sys.stderr)
                self.assertGreaterEqual(waited, PATIENCE - 0.1)
                self.assertLess(waited, PATIENCE + 10, "the wait is bounded")


class LostDisplayTest(unittest.TestCase):
    """The display goes away under a program that shows a window."""

    def check_end(self, name, status, output):
        self.assertEqual(status, 1, f"exit status of {name} once its display has gone")
        self.assertEqual(output.strip(), f"{name}: {LOST}")

    def test_x_server_killed(self):
        (dialog_a, _), (dialog_b, _) = expected.dialogs("Tolvek3")[:2]
        sum_title = expected.text("Tolvek3", "message title")
        # program, what is shown, its title, the (awaited window, key) steps to it
        cases = [
            ("Tolvek1", "the window", expected.title("Tolvek1"), ()),
            ("Tolvek2", "the window", expected.title("Tolvek2"), ()),
            ("Tolvek3", "a dialog", dialog_a, ()),
            ("Tolvek3", "the window", expected.title("Tolvek3"),
             ((dialog_a, "Escape"), (dialog_b, "Escape"), (sum_title, "Return"))),
            ("Tolvek4", "the window", expected.title("Tolvek4"), ()),
            ("Tolvek4", "a dialog", expected.dialogs("Tolvek4")[0][0], ((expected.title("Tolvek4"), "space"),)),
        ]
        for name, what, title, steps in cases:
            with self.subTest(program=name, shown=what):
                with xdesktop.Desktop(accessibility="idle") as desktop:
                    app = desktop.start(program(name))
                    for awaited, key in steps:
                        app.wait_window(awaited)
                        app.key(key)
                    app.wait_window(title)
                    desktop.session.kill_x_server()
                    self.check_end(name, app.wait_exit(timeout=10), app.output())

    def test_compositor_killed(self):
        for path in PROGRAMS:
            name = os.path.basename(path)
            title = expected.first_window(name)
            with self.subTest(program=name, shown=title):
                with xsession.XSession(buses=False) as session, wl.Compositor(session, seat=False) as weston:
                    proc = session.spawn([path], env=weston.qt_client_env(), log="program.log")
                    weston.wait(f"{name}'s window {title!r}", lambda: any(t.title == title for t in weston.shown()),
                                hopeless=lambda: proc.poll() is not None)
                    weston.kill()
                    status = proc.wait(timeout=10)
                    self.check_end(name, status, session.log_tail("program.log"))


if __name__ == "__main__":
    args = sys.argv[1:]
    while args and not args[0].startswith("-") and os.access(args[0], os.X_OK) and not os.path.isdir(args[0]):
        PROGRAMS.append(os.path.abspath(args.pop(0)))
    if not PROGRAMS:
        raise SystemExit(f"usage: {sys.argv[0]} PROGRAM... [unittest options]")
    sys.argv[1:] = args
    unittest.main(verbosity=2)
