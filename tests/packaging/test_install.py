"""`cmake --install` into a scratch folder puts each program where a desktop
finds it: the executable in bin/, its desktop entry in share/applications,
its icon in the hicolor theme, and the suite's AppStream record in
share/metainfo; the desktop's own validators accept them.

usage: test_install.py BUILD_DIR PROGRAM... [-- unittest options]
"""

import configparser
import os
import re
import shutil
import tempfile
import unittest
import xml.etree.ElementTree as ET

import suite
import xsession

BUILD = None
PROGRAMS = []

CYRILLIC = re.compile("[\u0400-\u04FF]")
LATIN = re.compile("[A-Za-z]")


def read_entry(path):
    parser = configparser.ConfigParser(interpolation=None, strict=True)
    parser.optionxform = str  # keys are case-sensitive
    with open(path, encoding="utf-8") as f:
        parser.read_file(f)
    return parser


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = tempfile.mkdtemp(prefix="tolvek-install-")
        suite.run(["cmake", "--install", BUILD, "--prefix", cls.prefix])
        cls.applications = os.path.join(cls.prefix, "share", "applications")
        cls.icons = os.path.join(cls.prefix, "share", "icons", "hicolor")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def entry_path(self, program):
        return os.path.join(self.applications, f"{suite.DESKTOP_ID_PREFIX}.{program}.desktop")

    def test_executables_in_bin(self):
        bin_dir = os.path.join(self.prefix, "bin")
        self.assertEqual(sorted(os.listdir(bin_dir)), sorted(PROGRAMS))
        for program in PROGRAMS:
            self.assertTrue(os.access(os.path.join(bin_dir, program), os.X_OK), program)

    def test_one_valid_entry_for_each_program(self):
        validate = xsession.tool("desktop-file-validate", "desktop-file-utils")
        self.assertEqual(sorted(os.listdir(self.applications)),
                         sorted(os.path.basename(self.entry_path(p)) for p in PROGRAMS))
        for program in PROGRAMS:
            with self.subTest(program=program):
                path = self.entry_path(program)
                # Silent when it finds nothing to say, not even a hint.
                self.assertEqual(suite.run([validate, path]), "", path)

    def test_entry_starts_the_program_with_its_icon(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                entry = read_entry(self.entry_path(program))["Desktop Entry"]
                self.assertEqual(entry["Type"], "Application")
                self.assertEqual(entry["Exec"], program)
                self.assertTrue(os.access(os.path.join(self.prefix, "bin", entry["Exec"]), os.X_OK))
                self.assertEqual(entry["Categories"], "Education;Math;")
                self.assertEqual(entry.get("Terminal"), "false")
                icon = entry["Icon"]
                self.assertTrue(os.path.isfile(os.path.join(self.icons, "scalable", "apps", icon + ".svg")),
                                f"scalable icon {icon}.svg")
                for size in suite.ICON_SIZES:
                    png = os.path.join(self.icons, f"{size}x{size}", "apps", icon + ".png")
                    self.assertTrue(os.path.isfile(png), png)
                    self.assertEqual(suite.png_size(png), (size, size), png)

    def test_entry_texts_are_tajik(self):
        names = set()
        for program in PROGRAMS:
            with self.subTest(program=program):
                entry = read_entry(self.entry_path(program))["Desktop Entry"]
                for key in ("Name", "Comment"):
                    text = entry[key]
                    self.assertEqual(entry[f"{key}[tg]"], text, f"{key}[tg]")
                    self.assertRegex(text, CYRILLIC, key)
                    self.assertEqual(text, text.strip(), f"{key} has no blank at either end")
                    self.assertNotIn("  ", text)
                # A name is a few Tajik words, without Latin look-alikes.
                self.assertNotRegex(entry["Name"], LATIN)
                self.assertNotEqual(entry["Name"], entry["Comment"])
                names.add(entry["Name"])
        self.assertEqual(len(names), len(PROGRAMS), "each program has a name of its own")

    def test_icons_are_pictures(self):
        for program in PROGRAMS:
            with self.subTest(program=program):
                icon = read_entry(self.entry_path(program))["Desktop Entry"]["Icon"]
                svg = ET.parse(os.path.join(self.icons, "scalable", "apps", icon + ".svg")).getroot()
                self.assertEqual(svg.tag, "{http://www.w3.org/2000/svg}svg")

    def test_metainfo(self):
        appstream = xsession.tool("appstreamcli", "appstream")
        metainfo = os.path.join(self.prefix, "share", "metainfo", f"{suite.SUITE_ID}.metainfo.xml")
        self.assertEqual(os.listdir(os.path.dirname(metainfo)), [os.path.basename(metainfo)])
        suite.run([appstream, "validate", "--no-net", metainfo])
        # The record together with the entries and icons it points to.
        suite.run([appstream, "validate-tree", "--no-net", self.prefix])

        root = ET.parse(metainfo).getroot()
        self.assertEqual(root.get("type"), "desktop-application")
        self.assertEqual(root.findtext("id"), suite.SUITE_ID)
        self.assertEqual([r.get("version") for r in root.iter("release")], ["1.00"])
        self.assertEqual(sorted(l.text for l in root.iter("launchable") if l.get("type") == "desktop-id"),
                         sorted(os.path.basename(self.entry_path(p)) for p in PROGRAMS))
        self.assertEqual(sorted(b.text for b in root.iter("binary")), sorted(PROGRAMS))
        self.assertRegex(root.findtext("summary"), CYRILLIC)


if __name__ == "__main__":
    BUILD, PROGRAMS = suite.arguments()
    unittest.main(verbosity=2)
