"""A dock matches a running program to its desktop entry, from outside the
program: on X11 by the window's WM_CLASS, which is the entry's
StartupWMClass; on Wayland by the window's app_id, which is the entry's name
without ".desktop". The programs run as installed by `cmake --install`,
and on Wayland with the plugin installed beside them.

usage: test_docks.py BUILD_DIR PROGRAM... [-- unittest options]
"""

import os
import shutil
import tempfile
import unittest

import compositor
import suite
from test_install import read_entry

BUILD = None
PROGRAMS = []


class DocksTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="tolvek-docks-")
        suite.run(["cmake", "--install", BUILD, "--prefix", cls.prefix])
        cls.harness = suite.harness()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def entry(self, program):
        name = f"{suite.DESKTOP_ID_PREFIX}.{program}.desktop"
        path = os.path.join(self.prefix, "share", "applications", name)
        return name, read_entry(path)["Desktop Entry"]

    def program(self, program):
        return os.path.join(self.prefix, "bin", program)

    def test_x11_wm_class_is_the_entrys_startup_wm_class(self):
        from Xlib import Xatom, display as xdisplay
        x = xdisplay.Display(self.harness.desktop().display_name)
        self.addCleanup(x.close)
        for program in PROGRAMS:
            with self.subTest(program=program):
                _, entry = self.entry(program)
                app = self.harness.start(self.program(program))
                try:
                    window = suite.first_window(app, program)
                    prop = x.create_resource_object("window", window.id).get_full_property(
                        Xatom.WM_CLASS, Xatom.STRING)
                    self.assertIsNotNone(prop, "the window has a WM_CLASS")
                    value = prop.value.decode() if isinstance(prop.value, bytes) else prop.value
                    instance, window_class = value.split("\0")[:2]
                    self.assertEqual(window_class, entry["StartupWMClass"])
                    self.assertEqual(instance, program, "instance name: the executable's")
                finally:
                    app.stop()

    def test_wayland_app_id_is_the_entrys_name(self):
        weston = compositor.Compositor(self.harness.desktop().session)
        self.addCleanup(weston.close)
        env = dict(weston.client_env(), QT_QPA_PLATFORM="wayland", DISPLAY="")
        for program in PROGRAMS:
            with self.subTest(program=program):
                name, _ = self.entry(program)
                mark = weston.mark()
                app = self.harness.start(self.program(program), env=env)
                try:
                    shown = weston.wait(f"a window of {program} on weston",
                                        lambda: weston.shown(mark), hopeless=app._ended)
                    self.assertEqual({t.app_id for t in shown}, {name.removesuffix(".desktop")})
                    # As installed, the program finds its Wayland plugin (forms/wayland).
                    with open(f"/proc/{app.pid}/maps") as maps:
                        self.assertIn("/lib/tolvek/plugins/", maps.read())
                finally:
                    app.stop()


if __name__ == "__main__":
    BUILD, PROGRAMS = suite.arguments()
    unittest.main(verbosity=2)
