"""Tolvek4.exe under Wine: presses of its button answered in the three input
dialogs with real key events; the result is read from the text box through
the clipboard (Tab to it, Ctrl+A, Ctrl+C), the error report of a = 0 from
its message box (Ctrl+C).

usage: test_tolvek4.py PATH/TO/Tolvek4.exe [unittest options]
"""

import unittest

import expected
import uia
import wine
import xdesktop

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek4")
WINDOW_SIZE = expected.client("Tolvek4")
DIALOGS = [title for title, _ in expected.dialogs("Tolvek4")]
NO_SOLUTION = expected.text("Tolvek4", "no solution")
ERROR_TITLE = "Tolvek4"


class Tolvek4Test(unittest.TestCase):
    def setUp(self):
        self.app = wine.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.window = self.app.wait_window(WINDOW_TITLE)

    def press(self, answers):
        """Presses Command1 with the space bar (it holds the focus) and answers
        the three dialogs in turn, each shown over the window."""
        self.app.keys(WINDOW_TITLE, "space")
        for title, typed in zip(DIALOGS, answers):
            self.app.wait_window(title)
            self.assertEqual(self.app.titles(), [WINDOW_TITLE, title])
            self.app.type_in(title, typed)
            self.assertEqual(self.app.field_text(title), typed, "the input field holds what was typed")
            self.app.keys(title, "Return")
            self.app.wait_window_gone(title)

    def result(self):
        """Text1's text: Tab moves the focus from Command1 to it (tab index 3
        after 1), Shift+Tab back."""
        self.app.keys(WINDOW_TITLE, "Tab")
        text = self.app.field_text(WINDOW_TITLE)
        self.app.keys(WINDOW_TITLE, "shift+Tab")
        return text

    def end(self):
        self.assertEqual(self.app.titles(), [WINDOW_TITLE])
        self.app.close_window(WINDOW_TITLE)
        self.assertEqual(self.app.wait_exit(), 0, "exit status after closing the window")

    def test_presses_write_the_roots_or_no_solution(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        cases = [
            (("1", "-3", "2"), "x1= 1;   x2= 2"),
            # (x - 0.3)^2: the decimals typed, whose b^2 - 4ac is 0.
            (("1", "-0.6", "0.09"), "x1= .3;   x2= .3"),
            (("1", "1", "1"), NO_SOLUTION),
        ]
        # One program for all: each press starts afresh from what the one
        # before left in Text1.
        for answers, text in cases:
            with self.subTest(answers=answers):
                self.press(answers)
                self.assertEqual(self.result(), text)
                self.assertEqual(self.app.titles(), [WINDOW_TITLE])
        self.end()

    def test_a_zero_is_reported_and_the_window_goes_on(self):
        self.press(("0", "5", "6"))
        text, buttons = self.app.message(ERROR_TITLE)
        self.assertEqual(text, expected.REPORTS["DivisionByZero"], "the division by 0 is reported in Tajik")
        self.assertEqual(buttons, ["OK"])
        self.app.keys(ERROR_TITLE, "Return")
        self.app.wait_window_gone(ERROR_TITLE)

        self.assertEqual(self.app.titles(), [WINDOW_TITLE])
        self.press(("1", "-3", "2"))
        self.assertEqual(self.result(), "x1= 1;   x2= 2")
        self.end()

    def test_keys_typed_ahead_reach_their_dialogs(self):
        """The keys of a whole press (the space bar, then a, Enter, b, Enter,
        c, Enter) sent 10 ms apart without waiting for any dialog: each key
        typed before its dialog has the focus must reach that dialog, in
        order, though Wine gives the keys typed after an answer to the
        answered dialog until the next one is shown. Whether one is lost
        depends on when each dialog is shown and given the focus, so the
        press is tried three times."""
        keys = ["space", "1", "Return", "minus", "3", "Return", "2", "Return"]
        for number in range(3):
            self.app.type_ahead(WINDOW_TITLE, keys, 0.010)
            for title in DIALOGS:
                self.app.wait_window_gone(title, timeout=5)
            self.assertEqual(self.result(), "x1= 1;   x2= 2", f"the roots after trial {number + 1} of 3")
        self.end()


class ScreenReaderTest(unittest.TestCase):
    """What Windows' screen readers are told (uia.py): the window's controls
    at a reader's first look, the instruction as the button's description,
    and each press's result (the roots or the word that there are none) as a
    notification on the window. A press that ends in an error report tells
    nothing: the report is heard as it opens, its text in its tree."""

    def setUp(self):
        self.reader = uia.reader()
        self.app = wine.start(PROGRAM, env=self.reader.env())
        self.addCleanup(self.app.stop)
        self.app.wait_active(WINDOW_TITLE)

    def press(self, answers, look=False):
        """Presses Command1 and answers its dialogs; with look, a reader looks
        at each: its prompt, the field named by it with the focus, the buttons."""
        self.app.keys(WINDOW_TITLE, "space")
        for (title, prompt), typed in zip(expected.dialogs("Tolvek4"), answers):
            self.app.wait_active(title)
            if look:
                tree, focus = self.reader.look(title)
                outline = uia.outline(tree)
                self.assertEqual(outline[:3], [("Window", title), ("Text", prompt), ("Edit", prompt)])
                self.assertEqual(outline[-2:], [("Button", b) for b in expected.INPUT_DIALOG_BUTTONS])
                self.assertEqual((focus["type"], focus["name"]), ("Edit", prompt), "the field has the focus")
            self.app.type_in(title, typed)
            self.app.keys(title, "Return")
            self.app.wait_window_gone(title)

    def test_presses_are_told_on_the_window(self):
        button = expected.text("Tolvek4", "buttons", "Command1")
        label1 = expected.text("Tolvek4", "labels", "Label1")
        label2 = expected.text("Tolvek4", "labels", "Label2")
        tree, focus = self.reader.look(WINDOW_TITLE)
        # Text1 is named by the heading above it.
        self.assertEqual(uia.outline(tree), [("Window", WINDOW_TITLE), ("Edit", label2), ("Button", button),
                                             ("Text", label2), ("Text", label1)])
        self.assertEqual((focus["type"], focus["name"]), ("Button", button), "the focus as the window opens")
        self.assertEqual(focus.get("description"), label1.strip(), "the instruction, with the button")

        mark = self.reader.mark()
        # answers, the result told, whether a reader looks at each dialog
        cases = [(("1", "-3", "2"), "x1= 1;   x2= 2", True), (("1", "1", "1"), NO_SOLUTION, False)]
        for answers, text, look in cases:
            with self.subTest(answers=answers):
                told = self.reader.mark()
                self.press(answers, look)
                self.reader.wait_notification(text, told)

        self.press(("0", "5", "6"))
        self.app.wait_active(ERROR_TITLE)
        report, _ = self.reader.look(ERROR_TITLE)
        self.assertIn(("Text", expected.REPORTS["DivisionByZero"]), uia.outline(report))
        self.app.keys(ERROR_TITLE, "Return")
        self.app.wait_window_gone(ERROR_TITLE)
        self.app.wait_active(WINDOW_TITLE)
        self.app.close_window(WINDOW_TITLE)
        self.assertEqual(self.app.wait_exit(), 0, "exit status after closing the window")
        self.assertEqual(self.reader.notifications(mark),
                         [("x1= 1;   x2= 2", ("Window", WINDOW_TITLE)), (NO_SOLUTION, ("Window", WINDOW_TITLE))],
                         "one notification a press that has a result, on the window")


class CommandLineTest(unittest.TestCase):
    """The program reads no command line, Qt's own options included (Qt on
    Windows also reads the process's command line for its arguments)."""

    def test_qt_options_are_ignored(self):
        app = wine.start(PROGRAM, ["-qwindowtitle", "X", "-reverse"])
        self.addCleanup(app.stop)
        window = app.wait_window(WINDOW_TITLE)
        self.assertEqual(app.titles(), [WINDOW_TITLE])
        self.assertEqual(window.size, WINDOW_SIZE, "client area of the window")
        app.close_window(WINDOW_TITLE)
        self.assertEqual(app.wait_exit(), 0, "exit status after closing the window")


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
