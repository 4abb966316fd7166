"""A long paste into Tolvek4, from the outside: 700 KB of right-to-left marks
and digits ('\u200f1' 180 000 times) pasted with Ctrl+V into Text1 and into
the field of an input dialog. Qt lays out a field's whole line on every change
and repaint, and so many right-to-left runs once kept the window busy for
minutes; a field takes the paste's first 32767 characters, and the window
answers the paste and the key after it at once. The times are printed; the
bounds only tell a hang. The clipboard is held by xclip.

usage: test_tolvek4_paste.py PATH/TO/Tolvek4 [unittest options]
"""

import sys
import time
import unittest

import atspi
import expected
import xdesktop

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek4")
(FIRST_TITLE, _), (SECOND_TITLE, _) = expected.dialogs("Tolvek4")[:2]
PASTED = "\u200f1" * 180000
FIELD_LENGTH = 32767  # Qt's default maximum length
HANG = 10.0  # seconds: far beyond any answer, short of a hang


class PasteTest(unittest.TestCase):
    def setUp(self):
        self.app = atspi.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.app.wait_window(WINDOW_TITLE)
        atspi.desktop().hold_clipboard(PASTED)

    def answered(self, what, window, length):
        """Seconds until the field of `window` reads `length` characters."""
        started = time.monotonic()
        seen = []

        def probe():
            seen[:] = [self.app._guard(lambda: self.app.text_field_length(window))]
            return seen[0] == length
        xdesktop.wait_for(f"the field to hold {length} characters", probe,
                          lambda: f"{seen[0] if seen else None} characters; {self.app.describe()}", HANG,
                          pump=atspi.desktop().pump, hopeless=lambda: self.app.status() != "running")
        elapsed = time.monotonic() - started
        print(f"{what}: answered after {elapsed * 1000:.0f} ms", file=sys.stderr)
        return elapsed

    def paste_and_delete(self, where, window):
        """Pastes into the focused field of `window`, then deletes one character."""
        self.app.press_chord("Control_L", "v")
        self.answered(f"the paste into {where}", window, FIELD_LENGTH)
        self.assertEqual(self.app.read_text_field(window), PASTED[:FIELD_LENGTH],
                         "the field holds the paste's first characters")
        self.app.key("BackSpace")
        self.answered(f"a key after the paste into {where}", window, FIELD_LENGTH - 1)

    def test_into_text1(self):
        self.app.key("Tab")  # from Command1, which holds the focus at start
        self.paste_and_delete("Text1", WINDOW_TITLE)

    def test_into_an_input_dialog(self):
        self.app.key("space")
        self.app.wait_dialog(FIRST_TITLE)
        self.paste_and_delete("the input dialog", FIRST_TITLE)
        # The answer is read as a number (none: 0) and the next dialog follows.
        self.app.key("Return")
        self.app.wait_dialog(SECOND_TITLE)


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
