"""Tolvek1.exe under Wine: its window with one button, and the table that a
key press on the button prints on the window. No control holds the printed
text, so it is read by OCR (tesseract) of the window's picture above the
button, digits only, row by row against the expected lines.

usage: test_tolvek1.py PATH/TO/Tolvek1.exe [unittest options]
"""

import time
import unittest

import expected
import uia
import wine
import xdesktop

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek1")
WINDOW_SIZE = expected.client("Tolvek1")
LINES = expected.texts("Tolvek1", "lines")  # an empty first line, then the nine rows
BUTTON_TOP = 340  # 5100 twips
ROWS = 9
SETTLE = 0.5  # seconds a picture must stay unchanged to count as settled


def digits(line):
    return "".join(c for c in line if c.isdigit())


class Tolvek1Test(unittest.TestCase):
    def setUp(self):
        self.app = wine.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.window = self.app.wait_window(WINDOW_TITLE)

    def settled_picture(self, what, probe):
        """Polls pictures of the window above the button until probe(picture)
        holds for one that has not changed for SETTLE seconds."""
        seen = []

        def attempt():
            now = time.monotonic()
            picture = wine.desktop().picture(self.window, 0, BUTTON_TOP)
            if not seen or picture.rows != seen[0].rows:
                seen[:] = [picture, now]
            return picture if now - seen[1] >= SETTLE and probe(picture) else None

        def describe():
            if not seen:
                return self.app.describe()
            return f"ink bands above the button {self.bands(seen[0])}; {self.app.describe()}"

        return xdesktop.wait_for(what, attempt, describe, hopeless=lambda: self.app.status() != "running")

    def bands(self, picture):
        # The top right corner is never printed on: the window's background.
        return picture.ink_bands(picture.pixel(picture.width - 1, 0))

    def press(self, key):
        self.app.keys(WINDOW_TITLE, key)
        return self.settled_picture(f"nine rows of the table after pressing {key}",
                                    lambda p: len(self.bands(p)) == ROWS)

    def test_a_key_press_prints_the_table(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        self.settled_picture("nothing printed above the button", lambda p: not self.bands(p))

        picture = self.press("space")
        self.assertEqual(wine.ocr_digit_lines(picture), [digits(line) for line in LINES if line],
                         "the digits of each printed row")
        # Line 1 is left empty: the first row is a line's pitch down.
        tops = [top for top, _ in self.bands(picture)]
        pitch = tops[1] - tops[0]
        self.assertGreaterEqual(tops[0], pitch - 1, f"an empty first line above rows at {tops}")

        # A press clears the window before it prints: the same table, once,
        # at the same place.
        again = self.press("Return")
        self.assertEqual(again.rows, picture.rows, "the window after a second press")

        self.app.close_window(WINDOW_TITLE)
        self.assertEqual(self.app.wait_exit(), 0, "exit status after closing the window")


class ScreenReaderTest(unittest.TestCase):
    """What Windows' screen readers are told (uia.py): the window and its
    button at a reader's first look, and each press's result, the first row
    it printed, as a notification on the window."""

    def test_each_press_is_told_its_first_row(self):
        reader = uia.reader()
        app = wine.start(PROGRAM, env=reader.env())
        self.addCleanup(app.stop)
        app.wait_active(WINDOW_TITLE)
        button = expected.text("Tolvek1", "buttons", "Command1")
        tree, focus = reader.look(WINDOW_TITLE)
        self.assertEqual(uia.outline(tree), [("Window", WINDOW_TITLE), ("Button", button)])
        self.assertEqual((focus["type"], focus["name"]), ("Button", button), "the focus as the window opens")

        mark = reader.mark()
        first_row = LINES[1].strip()
        for key in ("space", "Return"):  # a press that prints the same again is told again
            told = reader.mark()
            app.keys(WINDOW_TITLE, key)
            reader.wait_notification(first_row, told)
        app.close_window(WINDOW_TITLE)
        self.assertEqual(app.wait_exit(), 0, "exit status after closing the window")
        self.assertEqual(reader.notifications(mark), [(first_row, ("Window", WINDOW_TITLE))] * 2,
                         "one notification a press, on the window")


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
