"""Tolvek2.exe under Wine: the nine rows of the table that each key press on
the focused first button appends to the list, read row by row through the
clipboard (the list copies its current row for Ctrl+C), and the second
button, «Интихо», that ends the program with exit status 0.

usage: test_tolvek2.py PATH/TO/Tolvek2.exe [unittest options]
"""

import unittest

import expected
import uia
import wine
import xdesktop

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


class ScreenReaderTest(unittest.TestCase):
    """What Windows' screen readers are told (uia.py): the window, its list
    and buttons at a reader's first look; each press's result, the first row
    it added, as a notification on the window; and the list's rows taking
    the focus."""

    LIST = "Ҷадвали зарб"

    def test_presses_are_told_and_rows_take_the_focus(self):
        reader = uia.reader()
        app = wine.start(PROGRAM, env=reader.env())
        self.addCleanup(app.stop)
        app.wait_active(WINDOW_TITLE)
        command1 = expected.text("Tolvek2", "buttons", "Command1")
        command2 = expected.text("Tolvek2", "buttons", "Command2")
        tree, focus = reader.look(WINDOW_TITLE)
        self.assertEqual(uia.outline(tree), [("Window", WINDOW_TITLE), ("List", self.LIST),
                                             ("Button", command2), ("Button", command1)])
        self.assertEqual((focus["type"], focus["name"]), ("Button", command1), "the focus as the window opens")

        mark = reader.mark()
        first_row = TABLE[0].strip()
        app.keys(WINDOW_TITLE, "space")
        reader.wait_notification(first_row, mark)

        # Command2, then List1: its current row, the first, has the focus;
        # Down gives it to the second.
        moved = reader.mark()
        app.keys(WINDOW_TITLE, "Tab", "Tab")
        xdesktop.wait_for("the first row to take the focus",
                          lambda: ("ListItem", TABLE[0]) in reader.events("focus", moved), app.describe)
        moved = reader.mark()
        app.keys(WINDOW_TITLE, "Down")
        xdesktop.wait_for("the second row to take the focus",
                          lambda: reader.events("focus", moved)[-1:] == [("ListItem", TABLE[1])], app.describe)
        tree, focus = reader.look(WINDOW_TITLE)
        self.assertEqual((focus["type"], focus["name"]), ("ListItem", TABLE[1]))
        rows = next(e for e in uia.walk(tree) if e["type"] == "List").get("children", [])
        self.assertTrue(rows, "the rows in view are the list's children")
        self.assertEqual([(r["type"], r["name"]) for r in rows], [("ListItem", row) for row in TABLE[:len(rows)]])

        # Back to Command1 (after List1 in tab order): a second press is told too.
        told = reader.mark()
        app.keys(WINDOW_TITLE, "Tab", "space")
        reader.wait_notification(first_row, told)
        app.close_window(WINDOW_TITLE)
        self.assertEqual(app.wait_exit(), 0, "exit status after closing the window")
        self.assertEqual(reader.notifications(mark), [(first_row, ("Window", WINDOW_TITLE))] * 2,
                         "one notification a press, on the window")


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
