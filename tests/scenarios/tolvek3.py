"""Tolvek3 from the outside: two input dialogs at start, the sum in a message
box, and only then the empty window Form1, which ends the program when closed.
A sum too large is reported in Tajik instead, and the window shown as after
a normal start. Where every control can be read, the dialogs' prompts,
buttons and fields are checked too; elsewhere the typed number is read back
from the focused field.

usage: tolvek3.py linux|wine PATH/TO/Tolvek3 [unittest options]
"""

import unittest

import driver
import expected

D = driver.from_argv()

DIALOGS = expected.dialogs("Tolvek3")  # title, prompt
SUM_TITLE = expected.text("Tolvek3", "message title")
WINDOW_TITLE = expected.title("Tolvek3")
WINDOW_SIZE = expected.client("Tolvek3")
ERROR_TITLE = "Tolvek3"

CANCEL = driver.CANCEL  # answer a dialog with Escape


class Tolvek3Test(unittest.TestCase):
    def start(self):
        self.app = D.started(self)

    def answer(self, title, prompt, typed):
        """Waits for an input dialog, checks it, and answers it: the number
        typed, read back from its field, then Return; or Escape when typed is
        CANCEL. It must be the only window shown."""
        dialog = self.app.controls(title) if D.reads_controls else self.app.wait_window(title)
        self.assertEqual(self.app.titles(), [title], "the input dialog must be the only window shown")
        if D.reads_controls:
            self.assertEqual(dialog.texts, [prompt])
            self.assertEqual(dialog.buttons, expected.INPUT_DIALOG_BUTTONS)
            self.assertEqual(dialog.text_fields, [""], "the input field starts empty")
        self.app.answer(title, typed)

    def message(self, title):
        """Waits for a message box, the only window shown, with one OK button."""
        box = self.app.message(title)
        self.assertEqual(self.app.titles(), [title], "the message box must be the only window shown")
        self.assertEqual(box.buttons, ["OK"])
        return box

    def window_then_exit(self):
        """Form1, the only window shown, which ends the program when closed."""
        window = self.app.wait_window(WINDOW_TITLE)
        self.assertEqual(window.size, WINDOW_SIZE, "client area of Form1")
        self.assertEqual(self.app.titles(), [WINDOW_TITLE])
        if D.reads_controls:
            shown = self.app.controls(WINDOW_TITLE)
            self.assertEqual((shown.texts, shown.buttons, shown.text_fields), ([], [], []),
                             "Form1 shows nothing but its caption")
        self.assertEqual(self.app.close(WINDOW_TITLE), 0, "exit status after closing Form1")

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
                self.answer(*DIALOGS[0], first)
                self.answer(*DIALOGS[1], second)
                box = self.message(SUM_TITLE)
                self.assertEqual(box.text, text)
                if box.images is not None:
                    self.assertEqual(box.images, 0, "the sum message box shows no icon")
                self.app.keys(SUM_TITLE, close_key)
                self.window_then_exit()

    def test_overflowing_sum_is_reported_then_the_window_shown(self):
        self.start()
        self.answer(*DIALOGS[0], "3e38")
        self.answer(*DIALOGS[1], "3e38")
        text = self.message(ERROR_TITLE).text
        self.assertEqual(text, expected.REPORTS["Overflow"], "the overflow is reported in Tajik")
        self.assertNotIn("Сумма", text)
        self.app.keys(ERROR_TITLE, "Return")

        # After its error report the handler is abandoned: no sum message, and
        # the empty window is shown as after a normal start.
        self.window_then_exit()


class ScreenReaderTest(unittest.TestCase):
    """What the platform's own screen readers find (Windows' UI Automation):
    each input dialog with its prompt, its field named by the prompt and
    holding the focus, and its buttons; the message box with the sum. Tolvek3
    has no press, so nothing is notified."""

    def test_dialogs_and_message_as_a_reader_walks_them(self):
        reader, app, mark = D.heard(self, None, "test_orca.py")
        buttons = [("Button", b) for b in expected.INPUT_DIALOG_BUTTONS]
        for (title, prompt), typed in zip(DIALOGS, ("2", "3")):
            with self.subTest(dialog=title):
                app.wait_active(title)
                tree, focus = reader.look(title)
                self.assertEqual(reader.outline(tree), [("Window", title), ("Text", prompt), ("Edit", prompt),
                                                        ("Group", "")] + buttons)
                self.assertEqual((focus["type"], focus["name"]), ("Edit", prompt), "the field has the focus")
                app.type(title, typed)
                app.keys(title, "Return")
                app.wait_window_gone(title)
        app.wait_active(SUM_TITLE)
        tree, focus = reader.look(SUM_TITLE)
        self.assertIn(("Text", "Сумма  2+ 3= 5"), reader.outline(tree))
        self.assertEqual((focus["type"], focus["name"]), ("Button", "OK"))
        app.keys(SUM_TITLE, "Return")
        app.wait_window(WINDOW_TITLE)
        self.assertEqual(app.close(WINDOW_TITLE), 0, "exit status after closing Form1")
        self.assertEqual(reader.notifications(mark), [], "nothing to notify")


if __name__ == "__main__":
    unittest.main(verbosity=2)
