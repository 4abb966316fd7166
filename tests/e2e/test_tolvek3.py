"""Tolvek3 from the outside: two input dialogs at start, the sum in a message
box, and only then the empty window Form1, which ends the program when closed.

usage: test_tolvek3.py PATH/TO/Tolvek3 [unittest options]
"""

import unittest

import atspi
import expected
import xdesktop

PROGRAM = None

(FIRST_TITLE, FIRST_PROMPT), (SECOND_TITLE, SECOND_PROMPT) = expected.dialogs("Tolvek3")
SUM_TITLE = expected.text("Tolvek3", "message title")
WINDOW_TITLE = expected.title("Tolvek3")
WINDOW_SIZE = expected.client("Tolvek3")
ERROR_TITLE = "Tolvek3"

CANCEL = None  # answer a dialog with Escape


class Tolvek3Test(unittest.TestCase):
    def start(self):
        self.app = atspi.start(PROGRAM)
        self.addCleanup(self.app.stop)

    def titles(self):
        return [w.title for w in self.app.windows()]

    def answer(self, title, prompt, typed):
        """Waits for an input dialog, checks it, and answers it with Return,
        or with Escape when typed is CANCEL. It must be the only window shown."""
        dialog = self.app.wait_dialog(title)
        self.assertEqual(self.titles(), [title], "the input dialog must be the only window shown")
        self.assertEqual(dialog.texts, [prompt])
        self.assertEqual(dialog.buttons, expected.INPUT_DIALOG_BUTTONS)
        self.assertEqual(dialog.text_fields, [""], "the input field starts empty")
        if typed is CANCEL:
            self.app.key("Escape")
        else:
            self.app.type(typed)
            self.app.wait_text_field(typed, title)
            self.app.key("Return")
        self.app.wait_window_gone(title)

    def message(self, title):
        """Waits for a message box, the only window shown, with one OK button."""
        box = self.app.wait_dialog(title)
        self.assertEqual(self.titles(), [title], "the message box must be the only window shown")
        self.assertEqual(box.buttons, ["OK"])
        return box

    def test_sum_is_shown_before_the_window(self):
        # first answer, second answer, message text, key that closes the message box
        cases = [
            ("2", "3", "Сумма  2+ 3= 5", "Return"),
            ("1.5", "-4", "Сумма  1.5+-4=-2.5", "Return"),
            (CANCEL, CANCEL, "Сумма  0+ 0= 0", "Escape"),
        ]
        for first, second, text, close_key in cases:
            with self.subTest(first=first, second=second):
                self.start()
                self.answer(FIRST_TITLE, FIRST_PROMPT, first)
                self.answer(SECOND_TITLE, SECOND_PROMPT, second)

                box = self.message(SUM_TITLE)
                self.assertEqual(box.texts, [text])
                self.assertEqual(box.images, 0, "the sum message box shows no icon")
                self.app.key(close_key)

                window = self.app.wait_window(WINDOW_TITLE)
                self.assertEqual(window.size, WINDOW_SIZE, "client area of Form1")
                self.assertEqual(self.titles(), [WINDOW_TITLE])
                shown = self.app.wait_dialog(WINDOW_TITLE)
                self.assertEqual((shown.texts, shown.buttons, shown.text_fields), ([], [], []),
                                 "Form1 shows nothing but its caption")

                self.app.close_window(WINDOW_TITLE)
                self.assertEqual(self.app.wait_exit(), 0, "exit status after closing Form1")

    def test_overflowing_sum_is_reported_then_the_window_shown(self):
        self.start()
        self.answer(FIRST_TITLE, FIRST_PROMPT, "3e38")
        self.answer(SECOND_TITLE, SECOND_PROMPT, "3e38")

        box = self.message(ERROR_TITLE)
        self.assertEqual(box.texts, [expected.REPORTS["Overflow"]], "the overflow is reported in Tajik")
        self.assertNotIn("Сумма", box.texts[0])
        self.app.key("Return")

        # After its error report the handler is abandoned: no sum message, and
        # the empty window is shown as after a normal start.
        window = self.app.wait_window(WINDOW_TITLE)
        self.assertEqual(window.size, WINDOW_SIZE, "client area of Form1")
        self.assertEqual(self.titles(), [WINDOW_TITLE])
        self.app.close_window(WINDOW_TITLE)
        self.assertEqual(self.app.wait_exit(), 0, "exit status after closing Form1")


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
