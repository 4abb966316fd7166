"""Tolvek2.exe under Wine: the nine rows of the table that each key press on
the focused first button appends to the list, read row by row through the
clipboard (the list copies its current row for Ctrl+C), and the second
button, «Интихо», that ends the program with exit status 0.

usage: test_tolvek2.py PATH/TO/Tolvek2.exe [unittest options]
"""

import unittest

import desktop as e2e
import expected
import wine

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek2")
WINDOW_SIZE = expected.client("Tolvek2")
TABLE = expected.texts("Tolvek2", "rows")  # the rows one press appends


class Tolvek2Test(unittest.TestCase):
    def setUp(self):
        self.app = wine.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.window = self.app.wait_window(WINDOW_TITLE)

    def rows(self, count):
        """The list's rows from the first, read with Ctrl+C and Down; one more
        Down must leave the current row on the last, so there are no more."""
        rows = []
        for _ in range(count):
            rows.append(self.app.copied(WINDOW_TITLE, "ctrl+c"))
            self.app.keys(WINDOW_TITLE, "Down")
        self.assertEqual(self.app.copied(WINDOW_TITLE, "ctrl+c"), rows[-1], "a row after the last one")
        return rows

    def test_two_presses_then_end(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        # The focus starts on Command1 (tab index 0): Space presses it.
        self.app.keys(WINDOW_TITLE, "space", "space")
        # Command2, then List1, whose current row is then its first.
        self.app.keys(WINDOW_TITLE, "Tab", "Tab")
        self.assertEqual(self.rows(2 * len(TABLE)), TABLE + TABLE, "the rows after two presses")

        # Command1, then Command2: Space ends the program, with no window or
        # message shown before; an error report would carry its name as title.
        self.app.keys(WINDOW_TITLE, "Tab", "Tab", "space")
        status = self.app.wait_exit(never=("Tolvek2",))
        self.assertEqual(status, 0, f"exit status; {self.app.output()}")
        self.assertEqual(self.app.windows(), [], "no window is left")


if __name__ == "__main__":
    PROGRAM = e2e.program_from_argv()
    unittest.main(verbosity=2)
