"""tools/windows-qt's cache of the Qt for Windows, in a cache folder of the
test's own (XDG_CACHE_HOME) with a small stand-in prefix: a whole one is
taken as it is; one whose stamp is there but whose library has changed since
(or, with a stamp of before the checksums, is no archive) is built anew; and
with no network (apt-get failing as it does offline) the old prefix is left
as it was and the message says that the source could not be fetched.

usage: test_windows_qt_cache.py SOURCE_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv.pop(1))
TOOL = os.path.join(SOURCE, "tools", "windows-qt")
STAMP = ".tolvek-complete"
OFFLINE_APT = """#!/bin/sh
echo "apt-get $*" >> "$TOLVEK_STUB_LOG"
echo "E: Failed to fetch (Temporary failure resolving)" >&2
exit 100
"""


class Cache(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tolvek-windows-qt-")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        stubs = os.path.join(self.tmp, "stubs")
        os.makedirs(stubs)
        with open(os.path.join(stubs, "apt-get"), "w") as f:
            f.write(OFFLINE_APT)
        os.chmod(os.path.join(stubs, "apt-get"), 0o755)
        self.log = os.path.join(self.tmp, "apt.log")
        self.env = dict(os.environ, XDG_CACHE_HOME=os.path.join(self.tmp, "cache"),
                        PATH=stubs + os.pathsep + os.environ["PATH"], TOLVEK_STUB_LOG=self.log)
        self.prefix = subprocess.run([TOOL, "--where"], env=self.env, check=True,
                                     capture_output=True, text=True).stdout.strip()
        self.assertTrue(self.prefix.startswith(self.tmp), self.prefix)

    def make_prefix(self):
        """A stand-in prefix: a static library (an archive ar reads) and a header."""
        lib = os.path.join(self.prefix, "lib")
        os.makedirs(lib)
        os.makedirs(os.path.join(self.prefix, "include"))
        with open(os.path.join(self.prefix, "include", "qt.h"), "w") as f:
            f.write("// Qt\n")
        member = os.path.join(self.tmp, "member.o")
        with open(member, "wb") as f:
            f.write(b"\0" * 64)
        subprocess.run(["x86_64-w64-mingw32-ar", "rc", os.path.join(lib, "libQt6Core.a"), member],
                       check=True)
        open(os.path.join(self.prefix, STAMP), "w").close()  # a stamp of before the checksums

    def run_tool(self):
        proc = subprocess.run([TOOL], env=self.env, capture_output=True, text=True, timeout=120)
        fetched = os.path.exists(self.log) and "source" in open(self.log).read()
        return proc, fetched

    def damage(self):
        with open(os.path.join(self.prefix, "lib", "libQt6Core.a"), "wb") as f:
            f.write(b"not an archive\n")

    def test_whole(self):
        """A whole prefix is printed, twice: the first run gives its old stamp the checksums."""
        self.make_prefix()
        for run in (1, 2):
            with self.subTest(run=run):
                proc, fetched = self.run_tool()
                self.assertEqual(proc.returncode, 0, proc.stderr)
                self.assertEqual(proc.stdout.strip(), self.prefix)
                self.assertFalse(fetched)
                self.assertIn("lib/libQt6Core.a", open(os.path.join(self.prefix, STAMP)).read())

    def test_damaged(self):
        """A changed library, under a stamp with checksums and under an old one:
        built anew, which offline fails with the cause, the prefix left."""
        for stamp in ("checksums", "old"):
            with self.subTest(stamp=stamp):
                shutil.rmtree(self.prefix, ignore_errors=True)
                self.make_prefix()
                if stamp == "checksums":
                    self.assertEqual(self.run_tool()[0].returncode, 0)
                self.damage()
                proc, fetched = self.run_tool()
                self.assertNotEqual(proc.returncode, 0)
                self.assertTrue(fetched, "no attempt to build it anew")
                self.assertIn("damaged", proc.stderr)
                self.assertIn("could not fetch the source", proc.stderr)
                self.assertIn("is left as it was", proc.stderr)
                self.assertTrue(os.path.isfile(os.path.join(self.prefix, "include", "qt.h")),
                                "the prefix went before the source was there")
                os.remove(self.log)

    def test_offline_first_build(self):
        proc, fetched = self.run_tool()
        self.assertNotEqual(proc.returncode, 0)
        self.assertIn("could not fetch the source", proc.stderr)
        self.assertNotIn("is left as it was", proc.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
