"""Tolvek1 from the outside: its window with one button, and the table that a
key press on the button prints, read as ink in the X server's picture of the
window: nine bands of text, one a row, under an empty first line and above
the button; the same after every press, drawn again when the window is
enlarged, and still there when it is uncovered.

usage: test_tolvek1.py PATH/TO/Tolvek1 [unittest options]
"""

import time
import unittest

import atspi
import expected
import printed
import xdesktop
from Xlib import X, display as xdisplay

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek1")
WINDOW_SIZE = expected.client("Tolvek1")
BUTTON = expected.text("Tolvek1", "buttons", "Command1")
BUTTON_TOP = 340  # 5100 twips
BUTTON_MIDDLE = BUTTON_TOP + 18  # a pixel row through the button's caption
BUTTON_COLUMNS = range(120, 409)  # 1800 twips, 4335 twips wide
ROWS = 9
SETTLE = 0.5  # seconds a picture must stay unchanged to count as settled


class Picture:
    """What the screen shows of a window's client area, 4 bytes a pixel."""

    def __init__(self, connection, window):
        width, height = window.width, window.height
        image = connection.screen().root.get_image(window.x, window.y, width, height,
                                                   X.ZPixmap, 0xFFFFFFFF)
        self.width, self.height = width, height
        self.depth = image.depth
        data = bytes(image.data)
        stride = len(data) // height
        self._rows = [data[y * stride:y * stride + width * 4] for y in range(height)]

    def pixel(self, x, y):
        return self._rows[y][x * 4:x * 4 + 4]

    def rows(self, top, bottom):
        return self._rows[top:bottom]


def ink_bands(picture, background, bottom):
    """(top, bottom, left) of each run of pixel rows above `bottom` with a
    pixel other than `background`; left is the run's leftmost such column."""
    blank = background * picture.width
    bands = []
    for y, row in enumerate(picture.rows(0, bottom)):
        if row == blank:
            continue
        left = next(x for x in range(picture.width) if row[x * 4:x * 4 + 4] != background)
        if bands and bands[-1][1] == y - 1:
            top, _, first = bands[-1]
            bands[-1] = (top, y, min(first, left))
        else:
            bands.append((y, y, left))
    return bands


def crop(picture, top, bottom, width):
    """Rows top..bottom-1 of a picture, each cut to its first width pixels."""
    return [row[:width * 4] for row in picture.rows(top, bottom)]


class Tolvek1Test(unittest.TestCase):
    def setUp(self):
        self.app = atspi.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.x = xdisplay.Display(atspi.desktop().display_name)
        self.addCleanup(self.x.close)
        self.window = self.app.wait_window(WINDOW_TITLE)
        self.background = None

    def picture(self):
        return Picture(self.x, self.window)

    def bands(self, picture):
        return ink_bands(picture, self.background, BUTTON_TOP)

    def settled_picture(self, what, probe):
        """Polls pictures of the window until probe(picture) holds for one
        that has not changed for SETTLE seconds, and returns it.

        Nothing the program shows tells that it has handled a key, and a press
        that repeats the table looks the same before and after: the pause lets
        a press that drew anything else show it."""
        seen = []

        def attempt():
            now = time.monotonic()
            picture = self.picture()
            if not seen or picture.rows(0, picture.height) != seen[0].rows(0, seen[0].height):
                seen[:] = [picture, now]
            return picture if now - seen[1] >= SETTLE and probe(picture) else None

        def describe():
            if not seen or self.background is None:
                return self.app.describe()
            return f"ink bands above the button {self.bands(seen[0])}; {self.app.describe()}"

        return xdesktop.wait_for(what, attempt, describe,
                                 hopeless=lambda: self.app.status() != "running")

    def blank_window(self):
        """Waits for the window to show its button with nothing above it, and
        keeps its background pixel."""
        def drawn(picture):
            corner = picture.pixel(picture.width - 1, 0)
            button = {picture.pixel(x, BUTTON_MIDDLE) for x in BUTTON_COLUMNS}
            return len(button) > 1 and not ink_bands(picture, corner, BUTTON_TOP)
        picture = self.settled_picture("the window with its button and nothing printed", drawn)
        self.background = picture.pixel(picture.width - 1, 0)
        return picture

    def press(self, key):
        """Presses the focused button with a key; returns the picture of the
        window once it shows nine bands of ink above the button."""
        self.app.key(key)
        return self.settled_picture(f"nine rows of the table after pressing {key}",
                                    lambda p: len(self.bands(p)) == ROWS)

    def test_window_and_button(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        shown = self.app.wait_dialog(WINDOW_TITLE)
        self.assertEqual(shown.buttons, [BUTTON])
        self.assertEqual(shown.texts, [], "the window shows no label")
        self.assertEqual(shown.text_fields, [])

    def test_a_key_press_prints_the_table(self):
        self.blank_window()
        picture = self.press("space")
        self.assertEqual(picture.depth, 24)
        bands = self.bands(picture)

        # One band a line, at a fixed pitch, with line 1 left empty.
        tops = [top for top, _, _ in bands]
        pitches = [b - a for a, b in zip(tops, tops[1:])]
        pitch = pitches[0]
        self.assertTrue(all(abs(p - pitch) <= 1 for p in pitches), f"line pitches {pitches}")
        self.assertGreaterEqual(tops[0], pitch - 1, f"an empty first line above {bands}")
        # Every row starts at the left edge: three blanks, then its first
        # digit, at nearly the same column in each row.
        lefts = [left for _, _, left in bands]
        self.assertTrue(0 < min(lefts) and max(lefts) - min(lefts) <= 3, f"row starts {lefts}")
        self.assertLess(max(lefts), WINDOW_SIZE[0] // 8, f"row starts {lefts}")
        # The last row ends clear of the button.
        self.assertLess(bands[-1][1], BUTTON_TOP - 1)

        # Return and keypad Enter press it too; each press clears the window
        # first, so the table is the same, once, at the same place.
        for key in ("Return", "KP_Enter"):
            with self.subTest(key=key):
                again = self.press(key)
                self.assertEqual(self.bands(again), bands)
                self.assertEqual(again.rows(0, BUTTON_TOP), picture.rows(0, BUTTON_TOP))

    def test_a_screen_reader_reads_the_table_once(self):
        # The window's text is what is printed on it, line by line; the
        # events a screen reader hears build the same text.
        printed.wait_lines(self.app, [""], WINDOW_TITLE)
        heard = printed.TextChanges(self.app, WINDOW_TITLE)
        self.addCleanup(heard.close)
        lines = expected.texts("Tolvek1", "lines")
        for key in ("space", "Return"):
            with self.subTest(key=key):
                printed.press_and_read(self.app, heard, key, lines, WINDOW_TITLE)
                self.assertEqual(heard.replay(), "\n".join(lines), "the table built by every event heard")

    def test_table_is_drawn_again_after_resizing(self):
        self.blank_window()
        before = self.press("space")

        # Enlarged from outside, as a window manager would: the program paints
        # the whole window anew, with the table and the button where they were.
        width, height = WINDOW_SIZE[0] + 200, WINDOW_SIZE[1] + 150
        self.x.create_resource_object("window", self.window.id).configure(width=width,
                                                                           height=height)
        self.x.sync()

        def resized():
            window = self.app.find_window(WINDOW_TITLE)
            return window if window is not None and window.size == (width, height) else None

        self.window = xdesktop.wait_for(f"the window at {width} x {height}", resized,
                                        self.app.describe,
                                        hopeless=lambda: self.app.status() != "running")
        after = self.settled_picture(
            "the table and the button unmoved in the enlarged window",
            lambda p: crop(p, 0, WINDOW_SIZE[1], WINDOW_SIZE[0])
            == crop(before, 0, WINDOW_SIZE[1], WINDOW_SIZE[0]))
        self.assertEqual(len(self.bands(after)), ROWS)

    def test_table_is_kept_when_uncovered(self):
        self.blank_window()
        picture = self.press("space")

        # A red window over the table, then gone again.
        screen = self.x.screen()
        cover = screen.root.create_window(
            self.window.x, self.window.y, WINDOW_SIZE[0], BUTTON_TOP, 0, screen.root_depth,
            X.InputOutput, X.CopyFromParent, background_pixel=0xFF0000, override_redirect=True)
        cover.map()
        self.x.sync()
        red = bytes([0x00, 0x00, 0xFF])  # blue, green, red
        self.settled_picture("the cover over the table", lambda p: p.pixel(0, 0)[:3] == red)
        cover.destroy()
        self.x.sync()
        self.settled_picture("the table shown again after the cover is gone",
                             lambda p: p.rows(0, BUTTON_TOP) == picture.rows(0, BUTTON_TOP))


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
