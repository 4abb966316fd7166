"""tools/screenshots makes the README's pictures again from the built
programs, at the sizes of the pictures kept in docs/. Pixels are not
compared: another machine's font rendering may differ by a shade, so the
test only says when a kept picture looks out of date.

usage: test_screenshots.py BUILD_DIR PROGRAM... [-- unittest options]
"""

import os
import shutil
import sys
import tempfile
import unittest

import suite

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
BUILD = None
PROGRAMS = []


class ScreenshotsTest(unittest.TestCase):
    def test_docs_show_the_windows_as_they_are(self):
        out = tempfile.mkdtemp(prefix="tolvek-shots-")
        self.addCleanup(shutil.rmtree, out, True)
        suite.run([sys.executable, "-B", os.path.join(ROOT, "tools", "screenshots.py"),
                   "--bin", os.path.join(BUILD, "bin"), "--out", out] + PROGRAMS)
        for program in PROGRAMS:
            with self.subTest(program=program):
                fresh = os.path.join(out, f"{program}.png")
                kept = os.path.join(ROOT, "docs", f"{program}.png")
                self.assertTrue(os.path.isfile(kept), f"{kept} is missing; tools/screenshots makes it")
                _, size, dialogs = suite.WINDOWS[program]
                if not dialogs:
                    self.assertEqual(suite.png_size(fresh), size, "the window's client area")
                self.assertEqual(suite.png_size(kept), suite.png_size(fresh),
                                 f"docs/{program}.png is not the size of what {program} shows now; "
                                 "run tools/screenshots")
                with open(fresh, "rb") as f, open(kept, "rb") as g:
                    if f.read() != g.read():
                        print(f"note: docs/{program}.png differs from what {program} shows here; "
                              "run tools/screenshots if the window changed", file=sys.stderr)


if __name__ == "__main__":
    BUILD, PROGRAMS = suite.arguments()
    unittest.main(verbosity=2)
