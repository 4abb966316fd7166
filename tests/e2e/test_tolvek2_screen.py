"""Tolvek2's list on the screen after three presses of its first button, when
the 27 rows outnumber the lines the list shows and its vertical scroll bar is
up: no horizontal scroll bar, and the nine columns of the table all whole,
clear of the vertical bar. The list and its rows are found through AT-SPI,
the scroll bars and the ink in a picture of the screen.

usage: test_tolvek2_screen.py PATH/TO/Tolvek2 [unittest options]
"""

import unittest

import atspi
import expected
import xdesktop
import xpicture

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek2")
PRESSES = 3
COLUMNS = 9
ROWS = expected.texts("Tolvek2", "rows")  # the rows one press appends
INK = 128   # a channel below this is text; the list's background is white
GAP = 8     # blank pixel columns that part two cells of a row; digits of a number lie closer
WHITE = 250  # a channel at or above this is the list's background
BAR = 6     # a scroll bar is at least this wide (of its 9 or so columns without white); the frame is narrower


def extents(desktop, acc):
    rect = desktop._Atspi.Component.get_extents(acc, desktop._Atspi.CoordType.SCREEN)
    return rect.x, rect.y, rect.width, rect.height


class Screen:
    """Grey levels of a part of the screen, from the X server."""

    def __init__(self, desktop, x, y, width, height):
        picture = xpicture.x_picture(desktop._x, x, y, width, height)
        self.x, self.y, self.width, self.height = x, y, width, height
        self.rows = [[min(row[3 * c:3 * c + 3]) for c in range(width)] for row in picture.rows]

    def ink_columns(self, top, bottom, left, right):
        """The screen x of each column within [left, right) with ink between top and bottom."""
        found = []
        for sx in range(left, right):
            c = sx - self.x
            if any(self.rows[sy - self.y][c] < INK for sy in range(top, bottom)):
                found.append(sx)
        return found


def runs_at_ends(indices, length):
    """How many of the first and of the last of range(length) are in indices."""
    chosen = set(indices)
    first = next((i for i in range(length) if i not in chosen), length)
    last = next((i for i in range(length) if length - 1 - i not in chosen), length)
    return first, last


def groups(columns):
    """Runs of ink columns parted by at least GAP blank ones: (first, last) each."""
    runs = []
    for x in columns:
        if runs and x - runs[-1][1] <= GAP:
            runs[-1][1] = x
        else:
            runs.append([x, x])
    return runs


class Tolvek2ScreenTest(unittest.TestCase):
    def test_three_presses_show_no_horizontal_bar_and_whole_columns(self):
        app = atspi.start(PROGRAM)
        self.addCleanup(app.stop)
        app.wait_window(WINDOW_TITLE)
        for n in range(1, PRESSES + 1):
            app.key("space")
            app.wait_list_rows(ROWS * n, WINDOW_TITLE)
        desktop = app._desktop
        r = app._roles()
        the_list = app._find(WINDOW_TITLE, (r.ROLE_LIST, r.ROLE_LIST_BOX), "the list")[0]
        lx, ly, lw, lh = extents(desktop, the_list)

        # A scroll bar is a band of the list with no white in it from end to
        # end: groove, handle and edges. Rows of text leave white between
        # their lines and between their cells. The bars follow the rows on
        # the next turn of the program's event loop.
        def bands():
            screen = Screen(desktop, lx, ly, lw, lh)
            full_columns = [x for x in range(lw) if all(row[x] < WHITE for row in screen.rows[3:-3])]
            full_rows = [y for y in range(lh) if all(v < WHITE for v in screen.rows[y][3:-3])]
            return screen, runs_at_ends(full_columns, lw), runs_at_ends(full_rows, lh)

        seen = []

        def probe():
            seen[:] = [bands()]
            return seen[0][1][1] >= BAR
        app._wait("the list's vertical scroll bar to show", probe, xdesktop.DEFAULT_TIMEOUT)
        screen, (left, right), (top, bottom) = seen[0]
        self.assertLess(bottom, BAR, f"a horizontal scroll bar of {bottom} pixels at the list's bottom")
        self.assertLess(max(left, top), BAR, "the list's frame")
        bx = lx + lw - right  # the vertical bar's left edge, on the screen

        items = [node for node in app._walk(the_list) if node.get_role() == r.ROLE_LIST_ITEM
                 and node.get_state_set().contains(r.STATE_SHOWING)]
        self.assertGreater(len(items), 0, "rows are shown")
        checked = 0
        for item in items:
            ix, iy, iw, ih = extents(desktop, item)
            top, bottom = max(iy, ly + 2), min(iy + ih, ly + lh - 2)
            if bottom - top < ih:
                continue  # a row cut at the list's bottom
            runs = groups(screen.ink_columns(top, bottom, lx + 2, bx))
            with self.subTest(row=item.get_name()):
                self.assertEqual(len(runs), COLUMNS, f"cells seen in the row: {runs}")
                # A cell cut at the list's edge would reach it; a whole one
                # ends before it, with blank columns to spare.
                self.assertLess(runs[-1][1], bx - 1, f"the ninth column touches the vertical bar at {bx}")
            checked += 1
        self.assertGreater(checked, 5, "whole rows checked")


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
