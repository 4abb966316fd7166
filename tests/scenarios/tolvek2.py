"""Tolvek2 from the outside: its window with a list and two buttons, the nine
rows of the table that each key press on the focused first button appends,
and the second button, «Интихо», reached with Tab, that ends the program at
once with exit status 0. The rows are read as a screen reader reads them,
or, where only the focused control can be read, row by row from the list
once Tab has given it the focus (it copies its current row for Ctrl+C).

usage: tolvek2.py linux|wine PATH/TO/Tolvek2 [unittest options]
"""

import unittest

import driver
import expected

D = driver.from_argv()

WINDOW_TITLE = expected.title("Tolvek2")
WINDOW_SIZE = expected.client("Tolvek2")
COMMAND1 = expected.text("Tolvek2", "buttons", "Command1")
COMMAND2 = expected.text("Tolvek2", "buttons", "Command2")
TABLE = expected.texts("Tolvek2", "rows")  # the rows one press appends


class Tolvek2Test(unittest.TestCase):
    def setUp(self):
        self.app = D.started(self)
        self.window = self.app.wait_window(WINDOW_TITLE)

    def end_with_command2(self):
        """Tab moves the focus from Command1 to Command2; Space presses it,
        which ends the program with no window or message shown before."""
        self.app.keys(WINDOW_TITLE, "Tab", "space")
        # An error report would carry the program's name as its title.
        status = self.app.wait_exit(never=("Tolvek2",))
        self.assertEqual(status, 0, f"exit status; {self.app.output()}")
        self.assertEqual(self.app.windows(), [], "no window is left")

    def test_window_and_controls(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        if D.reads_controls:
            shown = self.app.controls(WINDOW_TITLE)
            # In the order the window lists its controls: List1, Command2, Command1.
            self.assertEqual(shown.buttons, [COMMAND2, COMMAND1])
            self.assertEqual(shown.texts, [], "the window shows no label")
            self.app.wait_rows(WINDOW_TITLE, [])

    def test_two_presses_then_end(self):
        # The focus starts on Command1 (tab index 0): Space presses it at once.
        if D.reads_controls:
            self.app.wait_rows(WINDOW_TITLE, [])
        self.app.keys(WINDOW_TITLE, "space")
        if D.reads_controls:
            self.app.wait_rows(WINDOW_TITLE, TABLE)
        self.app.keys(WINDOW_TITLE, "space")
        if not D.reads_controls:
            # Command2, then List1, whose current row is then its first.
            self.app.keys(WINDOW_TITLE, "Tab", "Tab")
        self.app.wait_rows(WINDOW_TITLE, TABLE + TABLE)
        if not D.reads_controls:
            self.app.keys(WINDOW_TITLE, "Tab")  # Command1, after List1 in tab order
        self.end_with_command2()

    def test_end_before_any_press(self):
        if D.reads_controls:
            self.app.controls(WINDOW_TITLE)
        self.end_with_command2()


class ScreenReaderTest(unittest.TestCase):
    """What the platform's own screen readers are told (Windows' UI
    Automation): the window, its list and buttons at a reader's first look;
    each press's result, the first row it added, as a notification on the
    window; and the list's rows taking the focus."""

    LIST = "Ҷадвали зарб"

    def test_presses_are_told_and_rows_take_the_focus(self):
        reader, app, _ = D.heard(self, WINDOW_TITLE, "test_tolvek2_reader.py and test_orca.py")
        tree, focus = reader.look(WINDOW_TITLE)
        self.assertEqual(reader.outline(tree), [("Window", WINDOW_TITLE), ("List", self.LIST),
                                                ("Button", COMMAND2), ("Button", COMMAND1)])
        self.assertEqual((focus["type"], focus["name"]), ("Button", COMMAND1), "the focus as the window opens")

        mark = reader.mark()
        first_row = TABLE[0].strip()
        app.keys(WINDOW_TITLE, "space")
        reader.wait_notification(first_row, mark)

        # Command2, then List1: its current row, the first, has the focus;
        # Down gives it to the second.
        moved = reader.mark()
        app.keys(WINDOW_TITLE, "Tab", "Tab")
        D.wait_for("the first row to take the focus",
                   lambda: ("ListItem", TABLE[0]) in reader.events("focus", moved), app.describe)
        moved = reader.mark()
        app.keys(WINDOW_TITLE, "Down")
        D.wait_for("the second row to take the focus",
                   lambda: reader.events("focus", moved)[-1:] == [("ListItem", TABLE[1])], app.describe)
        tree, focus = reader.look(WINDOW_TITLE)
        self.assertEqual((focus["type"], focus["name"]), ("ListItem", TABLE[1]))
        rows = next(e for e in reader.walk(tree) if e["type"] == "List").get("children", [])
        self.assertTrue(rows, "the rows in view are the list's children")
        self.assertEqual([(r["type"], r["name"]) for r in rows], [("ListItem", row) for row in TABLE[:len(rows)]])

        # Back to Command1 (after List1 in tab order): a second press is told too.
        reader.after(lambda: app.keys(WINDOW_TITLE, "Tab", "space"), first_row)
        self.assertEqual(app.close(WINDOW_TITLE), 0, "exit status after closing the window")
        self.assertEqual(reader.notifications(mark), [(first_row, ("Window", WINDOW_TITLE))] * 2,
                         "one notification a press, on the window")


if __name__ == "__main__":
    unittest.main(verbosity=2)
