"""Tolvek2 from the outside: its window with a list and two buttons, the nine
rows of the table that each key press on the focused first button appends,
read through AT-SPI as a screen reader reads them, and the second button,
reached with Tab, that ends the program at once with exit status 0.

usage: test_tolvek2.py PATH/TO/Tolvek2 [unittest options]
"""

import unittest

import atspi
import expected
import xdesktop

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek2")
WINDOW_SIZE = expected.client("Tolvek2")
COMMAND1 = expected.text("Tolvek2", "buttons", "Command1")
COMMAND2 = expected.text("Tolvek2", "buttons", "Command2")
TABLE = expected.texts("Tolvek2", "rows")  # the rows one press appends


class Tolvek2Test(unittest.TestCase):
    def setUp(self):
        self.app = atspi.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.window = self.app.wait_window(WINDOW_TITLE)

    def end_with_command2(self):
        """Tab moves the focus from Command1 to Command2; Space presses it,
        which ends the program with no window or message shown before."""
        self.app.key("Tab")
        self.app.key("space")
        # An error report would carry the program's name as its title.
        status = self.app.wait_exit(never=("Tolvek2",))
        self.assertEqual(status, 0, f"exit status; {self.app.output()}")
        self.assertEqual(self.app.windows(), [], "no window is left")

    def test_window_and_controls(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        shown = self.app.wait_dialog(WINDOW_TITLE)
        # In the order the window lists its controls: List1, Command2, Command1.
        self.assertEqual(shown.buttons, [COMMAND2, COMMAND1])
        self.assertEqual(shown.texts, [], "the window shows no label")
        self.app.wait_list_rows([], WINDOW_TITLE)

    def test_two_presses_then_end(self):
        self.app.wait_list_rows([], WINDOW_TITLE)
        # The focus starts on Command1: Space presses it at once.
        self.app.key("space")
        self.app.wait_list_rows(TABLE, WINDOW_TITLE)
        self.app.key("space")
        self.app.wait_list_rows(TABLE + TABLE, WINDOW_TITLE)
        self.end_with_command2()

    def test_end_before_any_press(self):
        self.app.wait_dialog(WINDOW_TITLE)
        self.end_with_command2()


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
