"""Tolvek4 on a computer short of memory, as a screen reader can make it ask
for more than there is: Qt's accessibility bridge sizes the text of an
EditableText.InsertText to the length the reader sends before the text box
sees it, so 2^31 - 1 asks for 4 GB. Under a limit of 1.5 GB of address space,
as on a small school computer, the program goes on: the call fails, the text
box answers the next call, and the button still opens its first dialog.

usage: test_tolvek4_memory.py PATH/TO/Tolvek4 [unittest options]
"""

import os
import shutil
import unittest

import atspi
import expected
import xdesktop

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek4")
FIRST_DIALOG = expected.dialogs("Tolvek4")[0][0]
LIMIT = 1_500_000 * 1024  # bytes of address space, as `ulimit -v 1500000`


@unittest.skipIf("ASAN_OPTIONS" in os.environ,
                 "a program built with AddressSanitizer cannot start under a limit of its address space")
class ShortOfMemoryTest(unittest.TestCase):
    def test_a_reader_asking_for_4_gb_leaves_the_program_running(self):
        prlimit = shutil.which("prlimit")
        self.assertIsNotNone(prlimit, "prlimit (util-linux) is missing")
        app = atspi.start(prlimit, [f"--as={LIMIT}", "--", PROGRAM])
        self.addCleanup(app.stop)
        app.wait_window(WINDOW_TITLE)
        app.wait_focus()
        desktop = atspi.desktop()
        Atspi, GLib = desktop._Atspi, desktop._GLib
        r = app._roles()
        field = app._find(WINDOW_TITLE, (r.ROLE_TEXT, r.ROLE_ENTRY), "the text box")[0]

        try:
            Atspi.EditableText.insert_text(field, 0, "x", 2**31 - 1)
        except GLib.Error:
            pass  # no memory for it: the call fails, as it should
        self.assertEqual(app.status(), "running", app.output(5))
        self.assertLessEqual(Atspi.Text.get_character_count(field), 32767)

        app.press_chord("space")
        app.wait_window(FIRST_DIALOG)
        self.assertEqual(app.status(), "running", app.output(5))


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
