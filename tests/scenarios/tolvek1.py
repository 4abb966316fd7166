"""Tolvek1 from the outside: its window with one button, and the table that a
key press on the button prints on the window: nine bands of ink, one a row,
under an empty first line and above the button, the same after every press.
Where the printed text can be read as a screen reader reads it, that is the
table line by line; where it cannot, OCR reads the digits of each row. The
window is also enlarged and covered from outside: the table is drawn again
and kept. Where the platform has a screen reader of
its own, what each press tells it.

usage: tolvek1.py linux|wine PATH/TO/Tolvek1 [unittest options]
"""

import unittest

import driver
import expected
import xpicture
from Xlib import X, display as xdisplay

D = driver.from_argv()

WINDOW_TITLE = expected.title("Tolvek1")
WINDOW_SIZE = expected.client("Tolvek1")
BUTTON = expected.text("Tolvek1", "buttons", "Command1")
LINES = expected.texts("Tolvek1", "lines")  # an empty first line, then the nine rows
BUTTON_TOP = 340  # 5100 twips
BUTTON_MIDDLE = BUTTON_TOP + 18  # a pixel row through the button's caption
BUTTON_COLUMNS = range(120, 409)  # 1800 twips, 4335 twips wide
ROWS = 9
SETTLE = 0.5  # seconds a picture must stay unchanged to count as settled


def ink_bands(picture, background, bottom):
    """(top, bottom, left) of each run of pixel rows above `bottom` with a
    pixel other than `background`; left is the run's leftmost such column."""
    blank = background * picture.width
    bands = []
    for y, row in enumerate(picture.rows[:bottom]):
        if row == blank:
            continue
        left = next(x for x in range(picture.width) if picture.pixel(x, y) != background)
        if bands and bands[-1][1] == y - 1:
            top, _, first = bands[-1]
            bands[-1] = (top, y, min(first, left))
        else:
            bands.append((y, y, left))
    return bands


def digits(line):
    return "".join(c for c in line if c.isdigit())


class Tolvek1Test(unittest.TestCase):
    def setUp(self):
        self.app = D.started(self)
        self.window = self.app.wait_window(WINDOW_TITLE)
        self.background = None

    def bands(self, picture):
        return ink_bands(picture, self.background, BUTTON_TOP)

    def settled_picture(self, what, probe):
        """Polls pictures of the window until probe(picture) holds for one
        that has not changed for SETTLE seconds, and returns it.

        Nothing the program shows tells that it has handled a key, and a press
        that repeats the table looks the same before and after: the pause lets
        a press that drew anything else show it."""
        seen = []

        def take():
            seen[:] = [self.app.picture(self.window)]
            return seen[0]

        def describe():
            if not seen or self.background is None:
                return self.app.describe()
            return f"ink bands above the button {self.bands(seen[0])}; {self.app.describe()}"

        return xpicture.settled(take, SETTLE, probe, what, describe, hopeless=lambda: self.app.status() != "running")

    def blank_window(self):
        """Waits for the window to show its button with nothing above it, and
        keeps its background pixel (the top right corner is never printed on)."""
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
        self.app.keys(WINDOW_TITLE, key)
        return self.settled_picture(f"nine rows of the table after pressing {key}",
                                    lambda p: len(self.bands(p)) == ROWS)

    def test_window_and_button(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        if D.reads_controls:
            shown = self.app.controls(WINDOW_TITLE)
            self.assertEqual(shown.buttons, [BUTTON])
            self.assertEqual(shown.texts, [], "the window shows no label")
            self.assertEqual(shown.text_fields, [])
        self.assertEqual(self.app.close(WINDOW_TITLE), 0, "exit status after closing the window")

    def test_a_key_press_prints_the_table(self):
        self.blank_window()
        picture = self.press("space")
        self.assertEqual(picture.depth, 24)
        bands = self.bands(picture)
        if not D.reads_printed:
            self.assertEqual(D.ocr_digit_lines(picture.crop(0, BUTTON_TOP)),
                             [digits(line) for line in LINES if line], "the digits of each printed row")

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
                self.assertEqual(again.rows[:BUTTON_TOP], picture.rows[:BUTTON_TOP])

        self.assertEqual(self.app.close(WINDOW_TITLE), 0, "exit status after closing the window")

    def test_a_screen_reader_reads_the_table_once(self):
        # The window's text is what is printed on it, line by line; the
        # events a screen reader hears build the same text.
        if not D.reads_printed:
            self.skipTest(f"{D.name}: the printed text is read by OCR")
        text = self.app.printed_text(WINDOW_TITLE)
        text.wait_lines([""])
        text.listen()
        self.addCleanup(text.close)
        for key in ("space", "Return"):
            with self.subTest(key=key):
                text.press_and_read(key, LINES)
                self.assertEqual(text.replay(), "\n".join(LINES), "the table built by every event heard")


    def outside(self):
        """A connection of its own to the X server, to act on the window from
        outside as a window manager or another client does."""
        x = xdisplay.Display(self.app.x_display())
        self.addCleanup(x.close)
        return x

    def test_table_is_drawn_again_after_resizing(self):
        x = self.outside()
        self.blank_window()
        before = self.press("space")

        # Enlarged from outside, as a window manager would: the program paints
        # the whole window anew, with the table and the button where they were.
        width, height = WINDOW_SIZE[0] + 200, WINDOW_SIZE[1] + 150
        x.create_resource_object("window", self.window.id).configure(width=width, height=height)
        x.sync()

        def resized():
            window = self.app.find_window(WINDOW_TITLE)
            return window if window is not None and window.size == (width, height) else None

        self.window = D.wait_for(f"the window at {width} x {height}", resized, self.app.describe,
                                 hopeless=lambda: self.app.status() != "running")
        after = self.settled_picture(
            "the table and the button unmoved in the enlarged window",
            lambda p: p.crop(0, WINDOW_SIZE[1], WINDOW_SIZE[0]).rows
            == before.crop(0, WINDOW_SIZE[1], WINDOW_SIZE[0]).rows)
        self.assertEqual(len(self.bands(after)), ROWS)

    def test_table_is_kept_when_uncovered(self):
        x = self.outside()
        self.blank_window()
        picture = self.press("space")

        # A red window over the table, then gone again.
        screen = x.screen()
        cover = screen.root.create_window(
            self.window.x, self.window.y, WINDOW_SIZE[0], BUTTON_TOP, 0, screen.root_depth,
            X.InputOutput, X.CopyFromParent, background_pixel=0xFF0000, override_redirect=True)
        cover.map()
        x.sync()
        red = bytes([0xFF, 0x00, 0x00])
        self.settled_picture("the cover over the table", lambda p: p.pixel(0, 0) == red)
        cover.destroy()
        x.sync()
        self.settled_picture("the table shown again after the cover is gone",
                             lambda p: p.rows[:BUTTON_TOP] == picture.rows[:BUTTON_TOP])


class ScreenReaderTest(unittest.TestCase):
    """What the platform's own screen readers are told (Windows' UI
    Automation): the window and its button at a reader's first look, and each
    press's result, the first row it printed, as a notification on the
    window."""

    def test_each_press_is_told_its_first_row(self):
        reader, app, _ = D.heard(self, WINDOW_TITLE, "test_orca.py")
        tree, focus = reader.look(WINDOW_TITLE)
        self.assertEqual(reader.outline(tree), [("Window", WINDOW_TITLE), ("Button", BUTTON)])
        self.assertEqual((focus["type"], focus["name"]), ("Button", BUTTON), "the focus as the window opens")

        mark = reader.mark()
        first_row = LINES[1].strip()
        for key in ("space", "Return"):  # a press that prints the same again is told again
            reader.after(lambda: app.keys(WINDOW_TITLE, key), first_row)
        self.assertEqual(app.close(WINDOW_TITLE), 0, "exit status after closing the window")
        self.assertEqual(reader.notifications(mark), [(first_row, ("Window", WINDOW_TITLE))] * 2,
                         "one notification a press, on the window")


if __name__ == "__main__":
    unittest.main(verbosity=2)
