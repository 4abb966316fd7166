"""A dock matches a running program to its desktop entry, from outside the
program: on X11 by the window's WM_CLASS, which is the entry's
StartupWMClass; on Wayland by the window's app_id, which is the entry's name
without ".desktop". It shows the window's own icon, _NET_WM_ICON on X11,
which holds the pictures of the icon theme. The programs run as installed
by `cmake --install`, and on Wayland with the plugin installed beside them.

usage: test_docks.py BUILD_DIR PROGRAM... [-- unittest options]
"""

import functools
import importlib.machinery
import importlib.util
import os
import shutil
import tempfile
import unittest

import compositor
import suite
from test_install import read_entry

BUILD = None
PROGRAMS = []


@functools.cache
def make_icons():
    """tools/make-icons, loaded as a module once."""
    tool = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "make-icons")
    loader = importlib.machinery.SourceFileLoader("make_icons", tool)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("make_icons", loader))
    loader.exec_module(module)
    return module


def png_pixels(path):
    """A PNG's pixels as rows of (r, g, b, a), read by the tool that makes the icons."""
    return make_icons().read_png_rgba(path)


def net_wm_icon(values):
    """_NET_WM_ICON's pictures: {size: rows of (r, g, b, a)}, from its words
    (width, height, then 0xAARRGGBB a pixel, row by row)."""
    pictures, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        words = values[at + 2:at + 2 + width * height]
        pictures[(width, height)] = [
            [((w >> 16) & 0xFF, (w >> 8) & 0xFF, w & 0xFF, w >> 24) for w in words[y * width:(y + 1) * width]]
            for y in range(height)]
        at += 2 + width * height
    return pictures


def same_picture(got, want):
    """Pixel by pixel, allowing what premultiplying by alpha and back rounds
    off a colour; a transparent pixel has no colour to compare."""
    for y, (got_row, want_row) in enumerate(zip(got, want)):
        for x, (g, w) in enumerate(zip(got_row, want_row)):
            if g[3] != w[3] or (w[3] and any(abs(a - b) > 255 // w[3] + 1 for a, b in zip(g[:3], w[:3]))):
                return f"pixel ({x}, {y}) is {g}, the PNG's {w}"
    return None if len(got) == len(want) else f"{len(got)} rows, the PNG's {len(want)}"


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

    def check_x11_windows(self, name, kind, check):
        """Starts each program as installed and calls check(program, its
        desktop entry, the property `name` of type `kind` of its first window,
        or None), in a subtest of its own."""
        from Xlib import display as xdisplay
        x = xdisplay.Display(self.harness.desktop().display_name)
        self.addCleanup(x.close)
        atom = x.intern_atom(name)
        for program in PROGRAMS:
            with self.subTest(program=program):
                _, entry = self.entry(program)
                app = self.harness.start(self.program(program))
                try:
                    window = suite.first_window(app, program)
                    check(program, entry, x.create_resource_object("window", window.id).get_full_property(atom, kind))
                finally:
                    app.stop()

    def test_x11_wm_class_is_the_entrys_startup_wm_class(self):
        from Xlib import Xatom

        def check(program, entry, prop):
            self.assertIsNotNone(prop, "the window has a WM_CLASS")
            value = prop.value.decode() if isinstance(prop.value, bytes) else prop.value
            instance, window_class = value.split("\0")[:2]
            self.assertEqual(window_class, entry["StartupWMClass"])
            self.assertEqual(instance, program, "instance name: the executable's")
        self.check_x11_windows("WM_CLASS", Xatom.STRING, check)

    def test_x11_window_icon_is_the_icon_themes_pictures(self):
        from Xlib import Xatom

        def check(program, entry, prop):
            self.assertIsNotNone(prop, "the window has a _NET_WM_ICON")
            pictures = net_wm_icon(list(prop.value))
            self.assertEqual(sorted(pictures), [(s, s) for s in suite.ICON_SIZES])
            for size in suite.ICON_SIZES:
                png = os.path.join(self.prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps",
                                   entry["Icon"] + ".png")
                self.assertIsNone(same_picture(pictures[(size, size)], png_pixels(png)),
                                  f"the {size} x {size} picture")
        self.check_x11_windows("_NET_WM_ICON", Xatom.CARDINAL, check)

    def test_wayland_app_id_is_the_entrys_name(self):
        weston = compositor.Compositor(self.harness.desktop().session)
        self.addCleanup(weston.close)
        env = weston.qt_client_env()
        for program in PROGRAMS:
            with self.subTest(program=program):
                name, _ = self.entry(program)
                mark = weston.mark()
                app = self.harness.start(self.program(program), env=env)
                try:
                    shown = weston.wait(f"a window of {program} on weston",
                                        lambda: weston.shown(mark), hopeless=app._ended)
                    self.assertEqual({t.app_id for t in shown}, {name.removesuffix(".desktop")})
                    # As installed, the program finds its Wayland plugin (forms/platform/linux/wayland).
                    self.assertTrue(any("/lib/tolvek/plugins/" in lib for lib in app.mapped_libraries()),
                                    "the installed Wayland plugin is loaded")
                finally:
                    app.stop()


if __name__ == "__main__":
    BUILD, PROGRAMS = suite.arguments()
    unittest.main(verbosity=2)
