"""Tolvek4 typed ahead: the keys of a whole press (the space bar on the
button, then a, Enter, b, Enter, c, Enter) sent 20 ms apart without waiting
for any dialog, as a scanner or a fast typist's rolled keys do, on X11 without a window
manager or, with --openbox, with openbox (xdesktop.py's window_manager). Each key
typed before its dialog has the focus must reach that dialog, in order: the
roots of x^2 - 3x + 2 in every trial, and no dialog left open.

usage: test_tolvek4_typeahead.py PATH/TO/Tolvek4 [--openbox] [unittest options]
"""

import sys
import unittest

import atspi
import expected
import xdesktop

PROGRAM = None
OPENBOX = False

WINDOW_TITLE = expected.title("Tolvek4")
DIALOGS = [title for title, _ in expected.dialogs("Tolvek4")]
KEYS = ["space", "1", "Return", "minus", "3", "Return", "2", "Return"]
ROOTS = "x1= 1;   x2= 2"
GAP = 0.020  # seconds between keys: 5 ms is right on an idle machine of many cores, not on two
TRIALS = 3   # the loss is a race: one trial may miss it


class TypeAheadTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = atspi.ReadingDesktop(window_manager=OPENBOX)

    @classmethod
    def tearDownClass(cls):
        cls.desktop.close()

    def test_keys_typed_ahead_reach_their_dialogs(self):
        for number in range(TRIALS):
            with self.subTest(trial=number):
                app = self.desktop.start(PROGRAM)
                self.addCleanup(app.stop)
                app.wait_window(WINDOW_TITLE)
                app.wait_focus()
                app.wait_dialog(WINDOW_TITLE)  # on the accessibility bus: the program waits for keys
                self.desktop.press_spaced(KEYS, GAP)
                app.wait_text_field(ROOTS, WINDOW_TITLE, timeout=10)
                for title in DIALOGS:
                    app.wait_window_gone(title, timeout=5)
                self.assertEqual([w.title for w in app.windows()], [WINDOW_TITLE])
                app.close_window(WINDOW_TITLE)
                self.assertEqual(app.wait_exit(), 0)


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    if "--openbox" in sys.argv:
        sys.argv.remove("--openbox")
        OPENBOX = True
    unittest.main(verbosity=2)
