"""Tolvek2 from the outside: its window with a list and two buttons, the nine
rows of the table that each key press on the focused first button appends,
read through AT-SPI as a screen reader reads them, and the second button,
reached with Tab, that ends the program at once with exit status 0.

usage: test_tolvek2.py PATH/TO/Tolvek2 [unittest options]
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as e2e  # noqa: E402

PROGRAM = None

WINDOW_TITLE = "Tolvek 2"
WINDOW_SIZE = (490, 388)  # 7350 x 5820 twips
COMMAND1 = "Чадвали Пифагор "
COMMAND2 = "Интихо"

# The rows one press appends; each · stands for one blank.
TABLE = [row.replace("·", " ") for row in (
    "···1···2···3···4···5···6···7···8···9",
    "···2···4···6···8·10·12·14·16·18",
    "···3···6···9·12·15·18·21·24·27",
    "···4···8·12·16·20·24·28·32·36",
    "···5·10·15·20·25·30·35·40·45",
    "···6·12·18·24·30·36·42·48·54",
    "···7·14·21·28·35·42·49·56·63",
    "···8·16·24·32·40·48·56·64·72",
    "···9·18·27·36·45·54·63·72·81",
)]


class Tolvek2Test(unittest.TestCase):
    def setUp(self):
        self.app = e2e.start(PROGRAM)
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
    PROGRAM = e2e.program_from_argv()
    unittest.main(verbosity=2)
