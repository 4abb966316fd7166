"""`cpack -G DEB` in the build folder makes one Debian package of the suite:
its dependencies read from the programs by dpkg-shlibdeps, its files those
that `cmake --install` puts under /usr; unpacked into a scratch folder, each
program starts from there on a private X server and shows its window.

usage: test_deb.py BUILD_DIR PROGRAM... [-- unittest options]
"""

import os
import re
import shutil
import sys
import tempfile
import time
import unittest

import suite
import xsession

BUILD = None
PROGRAMS = []


def expected_files(programs):
    files = set()
    for program in programs:
        desktop_id = f"{suite.DESKTOP_ID_PREFIX}.{program}"
        files.add(f"usr/bin/{program}")
        files.add(f"usr/share/applications/{desktop_id}.desktop")
        files.add(f"usr/share/icons/hicolor/scalable/apps/{desktop_id}.svg")
        for size in suite.ICON_SIZES:
            files.add(f"usr/share/icons/hicolor/{size}x{size}/apps/{desktop_id}.png")
    files.add(f"usr/share/metainfo/{suite.SUITE_ID}.metainfo.xml")
    files.add("usr/lib/tolvek/plugins/wayland-graphics-integration-client/libtolvek-shm.so")
    return files


class DebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        xsession.tool("dpkg-shlibdeps", "dpkg-dev")
        cls.dpkg_deb = xsession.tool("dpkg-deb", "dpkg")
        cls.scratch = tempfile.mkdtemp(prefix="tolvek-deb-")
        out = os.path.join(cls.scratch, "out")
        started = time.monotonic()
        suite.run(["cpack", "--config", os.path.join(BUILD, "CPackConfig.cmake"), "-G", "DEB", "-B", out],
                  cwd=BUILD)
        print(f"cpack took {time.monotonic() - started:.1f} s", file=sys.stderr)
        cls.debs = [os.path.join(out, name) for name in os.listdir(out) if name.endswith(".deb")]
        cls.root = os.path.join(cls.scratch, "root")
        if len(cls.debs) == 1:
            suite.run([cls.dpkg_deb, "-x", cls.debs[0], cls.root])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def deb(self):
        self.assertEqual(len(self.debs), 1, f"one package of the suite, seen {self.debs}")
        return self.debs[0]

    def field(self, name):
        return suite.run([self.dpkg_deb, "-f", self.deb(), name]).strip()

    def test_control_fields(self):
        arch = suite.run(["dpkg", "--print-architecture"]).strip()
        self.assertEqual(os.path.basename(self.deb()), f"tolvek_1.00_{arch}.deb")
        self.assertEqual(self.field("Package"), "tolvek")
        self.assertEqual(self.field("Version"), "1.00")
        self.assertEqual(self.field("Architecture"), arch)
        self.assertRegex(self.field("Description"), "[\u0400-\u04FF]", "described in Tajik")

    def test_dependencies_found_in_the_programs(self):
        depends = {}
        for item in self.field("Depends").split(","):
            match = re.fullmatch(r"\s*([a-z0-9.+-]+)\s*(?:\((>=\s*[^)]+)\))?\s*", item)
            self.assertIsNotNone(match, f"a dependency {item!r}")
            depends[match.group(1)] = match.group(2)
        # The libraries that every program links, each with the least version
        # that the symbols it uses need, as dpkg-shlibdeps writes it.
        for package in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6"):
            self.assertIn(package, depends)
            self.assertIsNotNone(depends[package], f"{package} with a least version")
        self.assertFalse([p for p in depends if p.endswith("-dev")], "no development package")
        # Qt's Wayland platform plugin, for Wayland desktops.
        self.assertIn("qt6-wayland", [p.strip() for p in self.field("Recommends").split(",")])

    def test_contents(self):
        listing = suite.run([self.dpkg_deb, "-c", self.deb()])
        files = set()
        for line in listing.splitlines():
            mode, path = line.split()[0], line.split()[-1]
            if not mode.startswith("d"):
                files.add(path.removeprefix("./"))
        self.assertEqual(files, expected_files(PROGRAMS))
        for program in PROGRAMS:
            path = os.path.join(self.root, "usr", "bin", program)
            self.assertTrue(os.access(path, os.X_OK), path)
            with open(path, "rb") as f:
                self.assertEqual(f.read(4), b"\x7fELF", path)

    def test_programs_start_from_the_package(self):
        harness = suite.harness()
        for program in PROGRAMS:
            with self.subTest(program=program):
                app = harness.start(os.path.join(self.root, "usr", "bin", program))
                try:
                    window = suite.first_window(app, program)
                    self.assertEqual(window.size, suite.WINDOWS[program][1])
                finally:
                    app.stop()


if __name__ == "__main__":
    BUILD, PROGRAMS = suite.arguments()
    unittest.main(verbosity=2)
