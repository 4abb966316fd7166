"""Tolvek4 from the outside: its window, and presses of its button answered
in the three input dialogs with real key events; the result is read from the
text box through AT-SPI.

usage: test_tolvek4.py PATH/TO/Tolvek4 [unittest options]
"""

import os
import tempfile
import unittest

import atspi
import expected
import xdesktop

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek4")
WINDOW_SIZE = expected.client("Tolvek4")
BUTTON = expected.text("Tolvek4", "buttons", "Command1")
LABELS = list(expected.text("Tolvek4", "labels").values())
DIALOGS = expected.dialogs("Tolvek4")  # title, prompt
NO_SOLUTION = expected.text("Tolvek4", "no solution")
ERROR_TITLE = "Tolvek4"

CANCEL = None  # answer a dialog with Escape


class Tolvek4Test(unittest.TestCase):
    def setUp(self):
        self.app = atspi.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.window = self.app.wait_window(WINDOW_TITLE)

    def titles(self):
        return [w.title for w in self.app.windows()]

    def press(self, answers):
        """Presses Command1 with the space bar (it holds the focus) and answers
        the three dialogs in turn. Text1 must be empty while the first one is
        shown."""
        self.app.key("space")
        for index, ((title, prompt), typed) in enumerate(zip(DIALOGS, answers)):
            dialog = self.app.wait_dialog(title)
            self.assertEqual(dialog.texts, [prompt])
            self.assertEqual(dialog.buttons, expected.INPUT_DIALOG_BUTTONS)
            self.assertEqual(dialog.text_fields, [""], "the input field starts empty")
            if index == 0:
                # Text1 is emptied before the first dialog opens.
                self.app.wait_text_field("", WINDOW_TITLE, timeout=5)
            if typed is CANCEL:
                self.app.key("Escape")
            else:
                self.app.type(typed)
                self.app.wait_text_field(typed, title)
                self.app.key("Return")
            self.app.wait_window_gone(title)

    def test_window(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        shown = self.app.wait_dialog(WINDOW_TITLE)
        self.assertEqual(sorted(shown.texts), sorted(LABELS))
        self.assertEqual(shown.buttons, [BUTTON])
        self.assertEqual(shown.text_fields, [""], "Text1 starts empty")
        self.app.close_window(WINDOW_TITLE)
        self.assertEqual(self.app.wait_exit(), 0, "exit status after closing the window")

    def test_presses_write_the_roots_or_no_solution(self):
        cases = [
            (("1", "-3", "2"), "x1= 1;   x2= 2"),
            (("2", "-1", "-1"), "x1=-.5;   x2= 1"),
            (("1", "1", "1"), NO_SOLUTION),
            (("1", "-3", CANCEL), "x1= 0;   x2= 3"),
            # (x + 5)^2 / 10: the decimals typed, whose b^2 - 4ac is 0.
            (("0.1", "1", "2.5"), "x1=-5;   x2=-5"),
        ]
        # One program for all: each press starts afresh from what the one
        # before left in Text1.
        for answers, text in cases:
            with self.subTest(answers=answers):
                self.press(answers)
                self.app.wait_text_field(text, WINDOW_TITLE)
                self.assertEqual(self.titles(), [WINDOW_TITLE])

    def test_a_zero_is_reported_and_the_window_goes_on(self):
        self.press(("0", "5", "6"))
        box = self.app.wait_dialog(ERROR_TITLE)
        self.assertEqual(box.texts, [expected.REPORTS["DivisionByZero"]], "the division by 0 is reported in Tajik")
        self.assertEqual(box.buttons, ["OK"])
        self.app.key("Return")
        self.app.wait_window_gone(ERROR_TITLE)

        self.assertEqual(self.titles(), [WINDOW_TITLE])
        self.app.wait_text_field("", WINDOW_TITLE, timeout=5)  # Text1 stays empty
        self.press(("1", "-3", "2"))
        self.app.wait_text_field("x1= 1;   x2= 2", WINDOW_TITLE)


class CommandLineTest(unittest.TestCase):
    """The programs read no command line, Qt's own options included: a
    title, a style sheet and a mirrored layout asked for there change
    nothing. Every program starts through the same start-up."""

    def test_qt_options_are_ignored(self):
        with tempfile.TemporaryDirectory() as folder:
            sheet = os.path.join(folder, "sheet.qss")
            with open(sheet, "w", encoding="utf-8") as f:
                f.write('QLineEdit { qproperty-text: "from the style sheet"; }\n')
            app = atspi.start(PROGRAM, ["-qwindowtitle", "X", "-stylesheet", sheet, "-reverse"])
            self.addCleanup(app.stop)
            window = app.wait_window(WINDOW_TITLE)
            self.assertEqual([w.title for w in app.windows()], [WINDOW_TITLE])
            self.assertEqual(window.size, WINDOW_SIZE, "client area of the window")
            shown = app.wait_dialog(WINDOW_TITLE)
            self.assertEqual(shown.text_fields, [""], "Text1 as the program left it, not as the style sheet says")
            # The input dialog's buttons in the order of a left-to-right layout.
            app.key("space")
            title = DIALOGS[0][0]
            self.assertEqual(app.wait_dialog(title).buttons, expected.INPUT_DIALOG_BUTTONS)
            ok, cancel = (app.extents(title, name)[0] for name in expected.INPUT_DIALOG_BUTTONS)
            self.assertLess(ok, cancel, "OK left of Cancel, as without -reverse")
            app.key("Escape")
            app.wait_window_gone(title)


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
