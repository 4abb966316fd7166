"""Tolvek2's list as a screen reader meets it over AT-SPI, at length and at
the focus.

At 10,000 rows a reader visits every row, by number through the list's
table: afterwards the list still keeps the objects of about the rows in
view, not of every row visited (a row object the list no longer keeps is
gone from the bus), its children are the rows in view, and a press costs
what it cost before the visit. The press's time before and after is printed,
as a figure: the benchmark (bench/bench_list_reader.cpp) measures it.

Tab into the list: the reader is told of the list's focus and then of the
current row's, so that it says the row. A press while the list has the focus
(the reader's own press of Command1) tells it of the current row again.

usage: test_tolvek2_reader.py PATH/TO/Tolvek2 [unittest options]
"""

import statistics
import time
import unittest

import atspi
import expected
import xdesktop

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek2")
COMMAND1 = expected.text("Tolvek2", "buttons", "Command1")
TABLE = expected.texts("Tolvek2", "rows")  # the rows one press appends
PRESS = expected.action_name("Press")
ROWS = 10_000
TIMED_PRESSES = 9
# Row objects kept beyond those in view: the current row and a few asked for
# by number (forms/accessible/listinterface.cpp keeps four).
SPARE = 5


class Tolvek2ReaderTest(unittest.TestCase):
    def setUp(self):
        self.app = atspi.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.app.wait_window(WINDOW_TITLE)
        self.desktop = atspi.desktop()
        self.Atspi = self.desktop._Atspi
        self.roles = self.app._roles()
        self.list = self.app._wait("the list on the accessibility bus",
                                   lambda: self.app._guard(lambda: self.app.list_object(WINDOW_TITLE)),
                                   xdesktop.DEFAULT_TIMEOUT)
        self.table = self.list.get_table_iface()
        self.assertIsNotNone(self.table, "the list has a table")

    def rows(self):
        return self.table.get_n_rows()

    def wait_rows(self, count, timeout=xdesktop.DEFAULT_TIMEOUT):
        deadline = time.monotonic() + timeout
        while self.rows() != count:
            if time.monotonic() > deadline:
                self.fail(f"expected {count} rows; seen {self.rows()}; {self.app.describe()}")
            time.sleep(0.001)

    def timed_press(self):
        """Seconds from a Space on Command1 until the list says it has nine rows more."""
        before = self.rows()
        start = time.perf_counter()
        self.desktop.press(["space"])
        while self.rows() != before + len(TABLE):
            time.sleep(0.0002)
        return time.perf_counter() - start

    def alive(self, obj):
        """Whether a row object is still on the bus."""
        try:
            return obj.get_role() == self.roles.ROLE_LIST_ITEM
        except self.desktop._GLib.Error:
            return False

    def test_rows_visited_at_10000_rows_keep_only_rows_in_view(self):
        # The focus starts on Command1: each Space presses it.
        self.app.wait_focus()
        presses = -(-ROWS // len(TABLE))
        # Each press waited for: a key pressed again within the same
        # millisecond counts as the key repeating, which presses nothing.
        for press in range(presses):
            self.desktop.press(["space"])
            self.wait_rows((press + 1) * len(TABLE))
        total = presses * len(TABLE)
        before = statistics.median(self.timed_press() for _ in range(TIMED_PRESSES))
        total += TIMED_PRESSES * len(TABLE)

        visited = []
        for row in range(total):
            cell = self.table.get_accessible_at(row, 0)
            self.assertEqual(cell.get_name(), TABLE[row % len(TABLE)], f"row {row}")
            visited.append(cell)

        shown = self.app.list_children(WINDOW_TITLE)
        self.assertGreater(len(shown), 0)
        self.assertLess(len(shown), 40, "the children are the rows in view")
        self.assertEqual(shown, [TABLE[r % len(TABLE)] for r in range(len(shown))])
        kept = sum(self.alive(cell) for cell in visited)
        self.assertLessEqual(kept, len(shown) + SPARE, "row objects kept after every row was visited")

        after = statistics.median(self.timed_press() for _ in range(TIMED_PRESSES))
        self.assertLessEqual(sum(self.alive(cell) for cell in visited), len(shown) + SPARE)
        print(f"\n{total} rows, each visited: {kept} row objects kept, {len(shown)} rows in view; "
              f"a press (Space to the rows read back over the bus, median of {TIMED_PRESSES}): "
              f"{before * 1e3:.2f} ms before the visit, {after * 1e3:.2f} ms after "
              f"({after / before:.2f}x)")

    def focus_events(self, action):
        """(role, name) of each object that got the focus over the bus while
        action() ran and the program settled, in order."""
        seen = []

        def on_event(event):
            if event.detail1:
                try:
                    seen.append((event.source.get_role(), event.source.get_name()))
                except self.desktop._GLib.Error:
                    seen.append((None, None))

        listener = self.Atspi.EventListener.new(on_event)
        listener.register("object:state-changed:focused")
        try:
            action()
            deadline = time.monotonic() + 2.0
            while time.monotonic() < deadline:
                self.desktop.pump()
                time.sleep(0.02)
        finally:
            listener.deregister("object:state-changed:focused")
        return seen

    def test_the_current_row_has_the_focus_after_the_list(self):
        self.app.wait_focus()
        self.desktop.press(["space"])
        self.wait_rows(len(TABLE))
        # Command1, Command2, then the list.
        self.app.key("Tab")
        seen = self.focus_events(lambda: self.app.key("Tab"))
        list_name = self.list.get_name()
        self.assertIn((self.roles.ROLE_LIST, list_name), seen)
        self.assertEqual(seen[-1], (self.roles.ROLE_LIST_ITEM, TABLE[0]),
                         "the last focus is the current row's")
        self.assertLess(seen.index((self.roles.ROLE_LIST, list_name)), len(seen) - 1)

        # The reader presses Command1 by its action; the list keeps the focus.
        command1 = [node for node in self.app._find(WINDOW_TITLE, (self.roles.ROLE_PUSH_BUTTON,), "Command1")
                    if node.get_name() == COMMAND1][0]
        Action = self.Atspi.Action
        names = [Action.get_action_name(command1, i) for i in range(Action.get_n_actions(command1))]
        seen = self.focus_events(lambda: Action.do_action(command1, names.index(PRESS)))
        self.wait_rows(2 * len(TABLE))
        self.assertTrue(seen, "a focus event after the press")
        self.assertEqual(seen[-1], (self.roles.ROLE_LIST_ITEM, TABLE[0]))


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
