"""The Windows tests whichever Wine loader /usr/bin/wine runs. With Debian's
wine32 installed beside wine64, /usr/bin/wine (and wineboot, regedit, which
go through it) runs the 32-bit loader, which cannot start a prefix made
without it ("could not load kernel32.dll, status c0000135", status 53); a
prefix the 32-bit loader made ("#arch=win32") cannot run the 64-bit programs.
A part of the Windows suite runs twice through ctest:

- "32-bit wine first": commands named wine, wineboot and regedit that fail
  as the 32-bit loader does come first on PATH, with a fresh prefix;
- "32-bit prefix": the default prefix (in a cache folder of the test's own)
  is one the 32-bit loader made, which wine-run makes anew.

usage: test_other_loader.py BUILD_DIR
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

BUILD = os.path.abspath(sys.argv.pop(1))
HERE = os.path.dirname(os.path.abspath(__file__))
WINE_RUN = os.path.normpath(os.path.join(HERE, "..", "..", "cmake", "windows", "wine-run"))
# A unit test, the .exe check, an end-to-end test and an install, each of
# which starts Wine its own way.
SUITE = "^(test_tolvek3|build_exe_Tolvek3|e2e_wine_Tolvek3|windows_installer_all-users)$"
LOADER_32 = """#!/bin/sh
echo "wine: could not load kernel32.dll, status c0000135" >&2
exit 53
"""


class OtherLoader(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="tolvek-loader-")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        self.env = dict(os.environ)
        for name in ("WINEPREFIX", "WINELOADER"):
            self.env.pop(name, None)

    def suite(self, env):
        proc = subprocess.run(["ctest", "--test-dir", BUILD, "-R", SUITE, "-j2", "--output-on-failure"],
                              env=env, capture_output=True, text=True, timeout=900)
        self.assertEqual(proc.returncode, 0, proc.stdout[-6000:] + proc.stderr[-2000:])
        self.assertIn("0 tests failed out of 4", proc.stdout)

    def end_wine(self, prefix):
        subprocess.run(["wineserver", "-k"], env=dict(self.env, WINEPREFIX=prefix),
                       stderr=subprocess.DEVNULL)

    def test_32_bit_wine_first(self):
        stubs = os.path.join(self.tmp, "stubs")
        os.makedirs(stubs)
        for name in ("wine", "wine-stable", "wineboot", "regedit", "winecfg"):
            with open(os.path.join(stubs, name), "w") as f:
                f.write(LOADER_32)
            os.chmod(os.path.join(stubs, name), 0o755)
        prefix = os.path.join(self.tmp, "prefix")
        self.addCleanup(self.end_wine, prefix)
        self.suite(dict(self.env, PATH=stubs + os.pathsep + os.environ["PATH"], WINEPREFIX=prefix))

    def test_32_bit_prefix(self):
        cache = os.path.join(self.tmp, "cache")
        env = dict(self.env, XDG_CACHE_HOME=cache)
        # wine-run's default prefix, in this cache; it prints where that is.
        prefix = subprocess.run([WINE_RUN, "--prepare"], env=env, check=True, capture_output=True,
                                text=True).stdout.strip()
        self.addCleanup(self.end_wine, prefix)
        self.assertTrue(prefix.startswith(cache + os.sep), prefix)
        # A prefix as the 32-bit loader leaves it, as far as the 64-bit one looks.
        self.end_wine(prefix)
        subprocess.run(["wineserver", "-w"], env=dict(env, WINEPREFIX=prefix))
        system = os.path.join(prefix, "system.reg")
        with open(system, encoding="utf-8") as f:
            text = f.read()
        self.assertIn("#arch=win64", text)
        with open(system, "w", encoding="utf-8") as f:
            f.write(text.replace("#arch=win64", "#arch=win32"))
        self.suite(env)
        with open(system, encoding="utf-8") as f:
            self.assertIn("#arch=win64", f.read())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
