"""Every screen of a program's flow under Wine as a student sees it (tests/
support/screen.py): the first window, each dialog as it opens, each result
and the error report, read from the X server Wine draws on (its root
window's pixels, with openbox) 0.3 s after the window appears: not of one
colour, and OCR reads a word of its own text there.

usage: test_screens.py PATH/TO/TolvekN.exe [unittest options]
"""

import os
import unittest

import screen
import wine
import xdesktop

PROGRAM = None


class WinePlatform(screen.XPlatform):
    """The program under Wine, read from the root window of the X server Wine
    draws on."""

    def keys(self, title, typed, keys):
        if typed:
            self.app.type_in(title, typed)
        if keys:
            self.app.keys(title, *keys)


class WineScreensTest(unittest.TestCase):
    def test_every_screen_shows_its_words(self):
        desktop = wine.desktop()
        app = desktop.start(PROGRAM)
        self.addCleanup(app.stop)
        name = os.path.splitext(os.path.basename(PROGRAM))[0]
        for what, taken, read in screen.run_flow(name, WinePlatform(desktop, app)):
            print(f"{what}: {taken:.2f} s: {' '.join(read)}")


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
