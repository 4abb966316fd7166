"""Tolvek3.exe under Wine: two input dialogs at start, the sum in a message
box, and only then the empty window Form1, which ends the program when closed.
Titles are read from the X server; the typed numbers and the message through
the clipboard (wine.py).

usage: test_tolvek3.py PATH/TO/Tolvek3.exe [unittest options]
"""

import unittest

import expected
import uia
import wine
import xdesktop

PROGRAM = None

(FIRST_TITLE, _), (SECOND_TITLE, _) = expected.dialogs("Tolvek3")
SUM_TITLE = expected.text("Tolvek3", "message title")
WINDOW_TITLE = expected.title("Tolvek3")
WINDOW_SIZE = expected.client("Tolvek3")

CANCEL = None  # answer a dialog with Escape


class Tolvek3Test(unittest.TestCase):
    def answer(self, title, typed):
        """Waits for an input dialog, the only window shown, and answers it:
        the number typed, read back from its field, then Return; or Escape."""
        self.app.wait_window(title)
        self.assertEqual(self.app.titles(), [title], "the input dialog must be the only window shown")
        if typed is CANCEL:
            self.app.keys(title, "Escape")
        else:
            self.app.type_in(title, typed)
            self.assertEqual(self.app.field_text(title), typed, "the input field holds what was typed")
            self.app.keys(title, "Return")
        self.app.wait_window_gone(title)

    def test_sum_is_shown_before_the_window(self):
        # first answer, second answer, message text, key that closes the message box
        cases = [
            ("2", "3", "Сумма  2+ 3= 5", "Return"),
            ("1.5", "-4", "Сумма  1.5+-4=-2.5", "Return"),
            (CANCEL, CANCEL, "Сумма  0+ 0= 0", "Escape"),
        ]
        for first, second, text, close_key in cases:
            with self.subTest(first=first, second=second):
                self.app = wine.start(PROGRAM)
                self.addCleanup(self.app.stop)
                self.answer(FIRST_TITLE, first)
                self.answer(SECOND_TITLE, second)

                shown, buttons = self.app.message(SUM_TITLE)
                self.assertEqual(self.app.titles(), [SUM_TITLE], "the message box must be the only window shown")
                self.assertEqual((shown, buttons), (text, ["OK"]))
                self.app.keys(SUM_TITLE, close_key)

                window = self.app.wait_window(WINDOW_TITLE)
                self.assertEqual(window.size, WINDOW_SIZE, "client area of Form1")
                self.assertEqual(self.app.titles(), [WINDOW_TITLE])
                self.app.close_window(WINDOW_TITLE)
                self.assertEqual(self.app.wait_exit(), 0, "exit status after closing Form1")


class ScreenReaderTest(unittest.TestCase):
    """What Windows' screen readers find (uia.py): each input dialog with its
    prompt, its field named by the prompt and holding the focus, and its
    buttons; the message box with the sum. Tolvek3 has no press, so nothing
    is notified."""

    def test_dialogs_and_message_as_a_reader_walks_them(self):
        reader = uia.reader()
        mark = reader.mark()
        app = wine.start(PROGRAM, env=reader.env())
        self.addCleanup(app.stop)
        buttons = [("Button", b) for b in expected.INPUT_DIALOG_BUTTONS]
        for (title, prompt), typed in zip(expected.dialogs("Tolvek3"), ("2", "3")):
            with self.subTest(dialog=title):
                app.wait_active(title)
                tree, focus = reader.look(title)
                self.assertEqual(uia.outline(tree), [("Window", title), ("Text", prompt), ("Edit", prompt),
                                                     ("Group", "")] + buttons)
                self.assertEqual((focus["type"], focus["name"]), ("Edit", prompt), "the field has the focus")
                app.type_in(title, typed)
                app.keys(title, "Return")
                app.wait_window_gone(title)
        app.wait_active(SUM_TITLE)
        tree, focus = reader.look(SUM_TITLE)
        self.assertIn(("Text", "Сумма  2+ 3= 5"), uia.outline(tree))
        self.assertEqual((focus["type"], focus["name"]), ("Button", "OK"))
        app.keys(SUM_TITLE, "Return")
        app.wait_window(WINDOW_TITLE)
        app.close_window(WINDOW_TITLE)
        self.assertEqual(app.wait_exit(), 0, "exit status after closing Form1")
        self.assertEqual(reader.notifications(mark), [], "nothing to notify")


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
