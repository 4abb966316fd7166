"""`cpack -G DEB` in the build folder makes two Debian packages: tolvek, the
programs, and tolvek-wayland, their Wayland plugin, which tolvek recommends.
Their dependencies are read from their files by dpkg-shlibdeps, their files
are those that `cmake --install` puts under /usr, and lintian finds nothing
to say of them but the placeholder address of their maintainer. Unpacked into
a scratch folder, each program starts from there on a private X server and
shows its window, and on Wayland it starts without tolvek-wayland and loads
its plugin with it.

usage: test_deb.py BUILD_DIR PROGRAM... [-- unittest options]
"""

import email.parser
import gzip
import os
import re
import shutil
import sys
import tempfile
import time
import unittest

import compositor
import suite
import xsession

BUILD = None
PROGRAMS = []
SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# The release preset builds with Debian's hardening flags; the sanitizer and
# debug builds do not, and their packages are checked for everything else.
HARDENED = os.environ.get("TOLVEK_DEB_HARDENING") == "ON"
PLUGIN = "usr/lib/tolvek/plugins/wayland-graphics-integration-client/libtolvek-shm.so"
# The maintainer's address is a placeholder until the project's owner gives
# one; lintian takes it for an error wherever it appears, and for nothing else.
PLACEHOLDER = "tolvek@localhost"
PLACEHOLDER_TAGS = {"bogus-mail-host", "bogus-mail-host-in-debian-changelog"}
# A line of lintian's: "E: package: tag what it saw".
LINTIAN_LINE = re.compile(r"([EWIPXNOC]): (\S+)(?: \S+)?: (\S+)(?: (.*))?")


def doc_files(package):
    return {f"usr/share/doc/{package}/copyright", f"usr/share/doc/{package}/changelog.gz"}


def expected_files(programs):
    files = doc_files("tolvek")
    for program in programs:
        desktop_id = f"{suite.DESKTOP_ID_PREFIX}.{program}"
        files.add(f"usr/bin/{program}")
        files.add(f"usr/share/man/man1/{program}.1.gz")
        files.add(f"usr/share/applications/{desktop_id}.desktop")
        files.add(f"usr/share/icons/hicolor/scalable/apps/{desktop_id}.svg")
        for size in suite.ICON_SIZES:
            files.add(f"usr/share/icons/hicolor/{size}x{size}/apps/{desktop_id}.png")
    files.add(f"usr/share/metainfo/{suite.SUITE_ID}.metainfo.xml")
    return {"tolvek": files, "tolvek-wayland": doc_files("tolvek-wayland") | {PLUGIN}}


def relation(field):
    """A Depends or Recommends field as {package: version constraint or None}."""
    packages = {}
    for item in field.split(","):
        match = re.fullmatch(r"\s*([a-z0-9.+-]+)\s*(?:\(([<>=]+\s*[^)]+)\))?\s*", item)
        if match is None:
            raise AssertionError(f"a relation {item!r} in {field!r}")
        packages[match.group(1)] = match.group(2)
    return packages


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
        cls.debs = {}
        for name in os.listdir(out):
            if name.endswith(".deb"):
                path = os.path.join(out, name)
                cls.debs[suite.run([cls.dpkg_deb, "-f", path, "Package"]).strip()] = path
        # The programs alone, and the programs with their Wayland plugin.
        cls.root = os.path.join(cls.scratch, "root")
        cls.root_with_plugin = os.path.join(cls.scratch, "root-with-plugin")
        if set(cls.debs) == {"tolvek", "tolvek-wayland"}:
            suite.run([cls.dpkg_deb, "-x", cls.debs["tolvek"], cls.root])
            for package in ("tolvek", "tolvek-wayland"):
                suite.run([cls.dpkg_deb, "-x", cls.debs[package], cls.root_with_plugin])

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch, ignore_errors=True)

    def deb(self, package):
        self.assertEqual(sorted(self.debs), ["tolvek", "tolvek-wayland"], "the packages made")
        return self.debs[package]

    def field(self, package, name):
        return suite.run([self.dpkg_deb, "-f", self.deb(package), name]).strip()

    def test_control_fields(self):
        arch = suite.run(["dpkg", "--print-architecture"]).strip()
        for package in ("tolvek", "tolvek-wayland"):
            with self.subTest(package=package):
                self.assertEqual(os.path.basename(self.deb(package)), f"{package}_1.00_{arch}.deb")
                self.assertEqual(self.field(package, "Package"), package)
                self.assertEqual(self.field(package, "Version"), "1.00")
                self.assertEqual(self.field(package, "Architecture"), arch)
                self.assertEqual(self.field(package, "Maintainer"), f"Tolvek <{PLACEHOLDER}>")
                synopsis, _, extended = self.field(package, "Description").partition("\n")
                self.assertRegex(synopsis, "[\u0400-\u04FF]", "described in Tajik")
                self.assertTrue(extended.strip(), "a synopsis and an extended description")

    def test_dependencies_found_in_the_programs(self):
        depends = relation(self.field("tolvek", "Depends"))
        # The libraries that every program links, each with the least version
        # that the symbols it uses need, as dpkg-shlibdeps writes it.
        for package in ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6"):
            self.assertIn(package, depends)
            self.assertIsNotNone(depends[package], f"{package} with a least version")
        self.assertFalse([p for p in depends if p.endswith("-dev")], "no development package")
        # Wayland is for Wayland desktops: recommended, not required.
        self.assertNotIn("libqt6waylandclient6", depends, "the programs do without Qt's Wayland library")
        # So are the condensed faces the windows are laid out for: without
        # them the captions are drawn narrower (test_fonts_no_condensed).
        self.assertEqual(set(relation(self.field("tolvek", "Recommends"))),
                         {"qt6-wayland", "tolvek-wayland", "fonts-dejavu-extra"})

    def test_wayland_plugin_depends_on_its_programs_and_qt_wayland(self):
        depends = relation(self.field("tolvek-wayland", "Depends"))
        self.assertEqual(depends.get("tolvek"), "= 1.00", "the programs of its own version")
        self.assertIn("qt6-wayland", depends, "Qt's Wayland platform plugin, which loads it")
        self.assertIsNotNone(depends.get("libqt6waylandclient6"), "found in the plugin, with a least version")

    def test_contents(self):
        for package, want in expected_files(PROGRAMS).items():
            with self.subTest(package=package):
                listing = suite.run([self.dpkg_deb, "-c", self.deb(package)])
                files = set()
                for line in listing.splitlines():
                    mode, path = line.split()[0], line.split()[-1]
                    if not mode.startswith("d"):
                        files.add(path.removeprefix("./"))
                self.assertEqual(files, want)
        for program in PROGRAMS:
            path = os.path.join(self.root, "usr", "bin", program)
            self.assertTrue(os.access(path, os.X_OK), path)
            with open(path, "rb") as f:
                self.assertEqual(f.read(4), b"\x7fELF", path)

    def test_copyright_file_says_the_licence_of_LICENSE(self):
        """Debian's machine-readable form: every file under the GPL, version 3
        or later, whose text Debian keeps where the file says: LICENSE's text."""
        texts = set()
        for package in ("tolvek", "tolvek-wayland"):
            with open(os.path.join(self.root_with_plugin, "usr", "share", "doc", package, "copyright"),
                      encoding="utf-8") as f:
                texts.add(f.read())
        self.assertEqual(len(texts), 1, "one copyright file for both packages")
        paragraphs = [email.parser.Parser().parsestr(p + "\n") for p in texts.pop().strip().split("\n\n")]
        header, files, licence = paragraphs
        self.assertEqual(header["Format"], "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/")
        self.assertEqual(header["Upstream-Name"], "Tolvek")
        self.assertEqual((files["Files"], files["License"]), ("*", "GPL-3+"))
        self.assertTrue(files["Copyright"].strip(), "a copyright holder")
        name, _, text = licence["License"].partition("\n")
        self.assertEqual(name, "GPL-3+")
        text = " ".join(text.split())
        self.assertIn("either version 3 of the License, or (at your option) any later version", text)
        common = re.search(r'"(/usr/share/common-licenses/[^"]+)"', text)
        self.assertIsNotNone(common, "refers to the licence's text in common-licenses")
        with open(common.group(1), "rb") as debians, open(os.path.join(SOURCE, "LICENSE"), "rb") as ours:
            self.assertEqual(debians.read(), ours.read(), f"{common.group(1)} is LICENSE")

    def test_changelog_names_this_version(self):
        parse = xsession.tool("dpkg-parsechangelog", "dpkg-dev")
        for package in ("tolvek", "tolvek-wayland"):
            with self.subTest(package=package):
                path = os.path.join(self.root_with_plugin, "usr", "share", "doc", package, "changelog.gz")
                with gzip.open(path, "rt", encoding="utf-8") as f, tempfile.NamedTemporaryFile("w") as plain:
                    plain.write(f.read())
                    plain.flush()
                    fields = email.parser.Parser().parsestr(suite.run([parse, "-l", plain.name]))
                self.assertEqual((fields["Source"], fields["Version"]), ("tolvek", "1.00"))
                self.assertEqual(fields["Maintainer"], f"Tolvek <{PLACEHOLDER}>")

    def test_lintian_finds_only_the_placeholder_address(self):
        lintian = xsession.tool("lintian", "lintian")
        # --allow-root: CI runs as root, where lintian otherwise warns;
        # --display-info: the hardening tags are of that level.
        argv = [lintian, "--allow-root", "--display-info", "--fail-on", "none",
                self.deb("tolvek"), self.deb("tolvek-wayland")]
        started = time.monotonic()
        output = suite.run(argv)
        print(f"lintian took {time.monotonic() - started:.1f} s; it says:\n{output}", file=sys.stderr, end="")
        problems, hardening = [], []
        for line in output.splitlines():
            match = LINTIAN_LINE.fullmatch(line)
            self.assertIsNotNone(match, f"a line of lintian's: {line!r}")
            level, _, tag, seen = match.groups()
            if tag.startswith("hardening-"):
                if HARDENED:
                    hardening.append(line)
            elif level in "EW" and not (tag in PLACEHOLDER_TAGS and PLACEHOLDER in (seen or "")):
                problems.append(line)
        self.assertEqual(problems, [], "no error and no warning but the maintainer's placeholder address")
        self.assertEqual(hardening, [], "built with Debian's hardening flags")

    def test_hardened_binaries(self):
        """Each binary binds every symbol at start-up behind read-only
        relocations; each program calls the stack protector's check and
        fortified libc functions (the plugin has no function either applies
        to) and is position-independent. Lintian checks no stack protector."""
        if not HARDENED:
            self.skipTest("built without Debian's hardening flags (TOLVEK_DEB_HARDENING)")
        readelf = xsession.tool("readelf", "binutils")
        binaries = [os.path.join("usr", "bin", p) for p in PROGRAMS] + [PLUGIN]
        for binary in binaries:
            with self.subTest(binary=binary):
                path = os.path.join(self.root_with_plugin, binary)
                symbols = suite.run([readelf, "--dyn-syms", "--wide", path])
                dynamic = suite.run([readelf, "--dynamic", "--wide", path])
                segments = suite.run([readelf, "--program-headers", "--wide", path])
                self.assertIn("GNU_RELRO", segments, "read-only relocations")
                self.assertRegex(dynamic, r"\(FLAGS\)\s+BIND_NOW|\(BIND_NOW\)", "bound at start-up")
                if binary != PLUGIN:
                    self.assertIn("__stack_chk_fail", symbols, "stack protector")
                    self.assertRegex(symbols, r"__\w+_chk\b", "fortified libc calls")
                    self.assertRegex(dynamic, r"\(FLAGS_1\)\s+.*\bPIE\b", "position-independent executable")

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

    def test_on_wayland_with_and_without_the_plugins_package(self):
        """tolvek alone shows its windows on Wayland; with tolvek-wayland the
        programs load its plugin."""
        harness = suite.harness()
        weston = compositor.Compositor(harness.desktop().session)
        self.addCleanup(weston.close)
        env = weston.qt_client_env()
        for root, with_plugin in ((self.root, False), (self.root_with_plugin, True)):
            for program in PROGRAMS:
                with self.subTest(program=program, with_plugin=with_plugin):
                    mark = weston.mark()
                    app = harness.start(os.path.join(root, "usr", "bin", program), env=env)
                    try:
                        weston.wait(f"a window of {program} on weston", lambda: weston.shown(mark),
                                    hopeless=app._ended)
                        loaded = [lib for lib in app.mapped_libraries() if lib.endswith("/libtolvek-shm.so")]
                        self.assertEqual(bool(loaded), with_plugin, loaded)
                    finally:
                        app.stop()


if __name__ == "__main__":
    BUILD, PROGRAMS = suite.arguments()
    unittest.main(verbosity=2)
