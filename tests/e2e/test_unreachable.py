"""A program that reaches no display prints one Tajik line that names what is
missing, and ends with exit status 1: no display named at all; a display
named that cannot be reached (X11 or Wayland); a Wayland session where Qt's
Wayland plugin is not installed. The last is made by a copy of the program
beside a qt.conf that points Qt at a plugin folder without it.

usage: test_unreachable.py PATH/TO/PROGRAM [unittest options]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

PROGRAM = None

NO_DISPLAY = "экран нест (DISPLAY ва WAYLAND_DISPLAY холӣ), барнома оғоз намешавад."
UNREACHABLE = "ба экран пайваст шуда натавонист."
NO_WAYLAND_PLUGIN = "дар сессияи Wayland плагини Wayland-и Qt нест; бастаи qt6-wayland-ро насб кунед."


class UnreachableTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tolvek-unreachable-")
        self.addCleanup(shutil.rmtree, self.tmp, True)
        os.chmod(self.tmp, 0o700)
        self.name = os.path.basename(PROGRAM)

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
        self.assertEqual((status, out, err), (1, "", f"{self.name}: {line}\n"))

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
                self.check(PROGRAM, env, line)

    def test_wayland_session_without_the_wayland_plugin(self):
        folder = os.path.join(self.tmp, "bin")
        plugins = os.path.join(self.tmp, "plugins")
        os.makedirs(os.path.join(plugins, "platforms"))
        os.makedirs(folder)
        program = shutil.copy(PROGRAM, folder)
        with open(os.path.join(folder, "qt.conf"), "w") as conf:
            conf.write(f"[Paths]\nPlugins={plugins}\n")
        for what, env in (("session", {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "wayland-0"}),
                          ("asked for", {"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": "wayland-0"})):
            with self.subTest(what):
                self.check(program, env, NO_WAYLAND_PLUGIN)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        raise SystemExit(f"usage: {sys.argv[0]} PROGRAM [unittest options]")
    PROGRAM = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
