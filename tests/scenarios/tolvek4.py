"""Tolvek4 from the outside: its window, and presses of its button answered
in the three input dialogs with real key events; the result, the two roots
or the word that there are none, is read from the text box: at any time
where every control can be read, else once Tab has given it the focus
(Ctrl+A, Ctrl+C). a = 0 is reported in Tajik and the window goes on. The
program reads no command line, Qt's own options included.

usage: tolvek4.py linux|wine PATH/TO/Tolvek4 [unittest options]
"""

import os
import tempfile
import unittest

import driver
import expected

D = driver.from_argv()

WINDOW_TITLE = expected.title("Tolvek4")
WINDOW_SIZE = expected.client("Tolvek4")
BUTTON = expected.text("Tolvek4", "buttons", "Command1")
LABELS = list(expected.text("Tolvek4", "labels").values())
DIALOGS = expected.dialogs("Tolvek4")  # title, prompt
NO_SOLUTION = expected.text("Tolvek4", "no solution")
ERROR_TITLE = "Tolvek4"

CANCEL = driver.CANCEL  # answer a dialog with Escape


class Tolvek4Test(unittest.TestCase):
    def setUp(self):
        self.app = D.started(self)
        self.window = self.app.wait_window(WINDOW_TITLE)

    def press(self, answers):
        """Presses Command1 with the space bar (it holds the focus) and answers
        the three dialogs in turn, each shown over the window. Text1 must be
        empty while the first one is shown."""
        self.app.keys(WINDOW_TITLE, "space")
        for index, ((title, prompt), typed) in enumerate(zip(DIALOGS, answers)):
            if D.reads_controls:
                dialog = self.app.controls(title)
                self.assertEqual(dialog.texts, [prompt])
                self.assertEqual(dialog.buttons, expected.INPUT_DIALOG_BUTTONS)
                self.assertEqual(dialog.text_fields, [""], "the input field starts empty")
                if index == 0:
                    # Text1 is emptied before the first dialog opens.
                    self.app.wait_field(WINDOW_TITLE, "", timeout=5)
            else:
                self.app.wait_window(title)
            self.assertEqual(self.app.titles(), [WINDOW_TITLE, title])
            self.app.answer(title, typed)

    def result(self, text):
        """Text1 reads text. Where only the focused field can be read, Tab
        moves the focus from Command1 to it (tab index 3 after 1), Shift+Tab
        back."""
        if D.reads_controls:
            self.app.wait_field(WINDOW_TITLE, text)
        else:
            self.app.keys(WINDOW_TITLE, "Tab")
            try:
                self.app.wait_field(WINDOW_TITLE, text)
            finally:
                self.app.keys(WINDOW_TITLE, "shift+Tab")

    def end(self):
        self.assertEqual(self.app.titles(), [WINDOW_TITLE])
        self.assertEqual(self.app.close(WINDOW_TITLE), 0, "exit status after closing the window")

    def test_window(self):
        self.assertEqual(self.window.size, WINDOW_SIZE, "client area of the window")
        if D.reads_controls:
            shown = self.app.controls(WINDOW_TITLE)
            self.assertEqual(sorted(shown.texts), sorted(LABELS))
            self.assertEqual(shown.buttons, [BUTTON])
            self.assertEqual(shown.text_fields, [""], "Text1 starts empty")
        self.end()

    def test_presses_write_the_roots_or_no_solution(self):
        cases = [
            (("1", "-3", "2"), "x1= 1;   x2= 2"),
            (("2", "-1", "-1"), "x1=-.5;   x2= 1"),
            (("1", "1", "1"), NO_SOLUTION),
            (("1", "-3", CANCEL), "x1= 0;   x2= 3"),
            # (x + 5)^2 / 10 and (x - 0.3)^2: the decimals typed, whose
            # b^2 - 4ac is 0.
            (("0.1", "1", "2.5"), "x1=-5;   x2=-5"),
            (("1", "-0.6", "0.09"), "x1= .3;   x2= .3"),
        ]
        # One program for all: each press starts afresh from what the one
        # before left in Text1.
        for answers, text in cases:
            with self.subTest(answers=answers):
                self.press(answers)
                self.result(text)
                self.assertEqual(self.app.titles(), [WINDOW_TITLE])
        self.end()

    def test_a_zero_is_reported_and_the_window_goes_on(self):
        self.press(("0", "5", "6"))
        box = self.app.message(ERROR_TITLE)
        self.assertEqual(box.text, expected.REPORTS["DivisionByZero"], "the division by 0 is reported in Tajik")
        self.assertEqual(box.buttons, ["OK"])
        self.app.keys(ERROR_TITLE, "Return")
        self.app.wait_window_gone(ERROR_TITLE)

        self.assertEqual(self.app.titles(), [WINDOW_TITLE])
        if D.reads_controls:
            self.app.wait_field(WINDOW_TITLE, "", timeout=5)  # Text1 stays empty
        self.press(("1", "-3", "2"))
        self.result("x1= 1;   x2= 2")
        self.end()

    def test_keys_typed_ahead_reach_their_dialogs(self):
        """The keys of a whole press (the space bar, then a, Enter, b, Enter,
        c, Enter) sent a few ms apart without waiting for any dialog: each key
        typed before its dialog has the focus must reach that dialog, in
        order, though Wine gives the keys typed after an answer to the
        answered dialog until the next one is shown. Whether one is lost
        depends on when each dialog is shown and given the focus, so the
        press is tried three times."""
        if D.type_ahead_gap is None:
            self.skipTest(f"{D.name}: tried by test_tolvek4_typeahead.py, which runs alone")
        keys = ["space", "1", "Return", "minus", "3", "Return", "2", "Return"]
        for number in range(3):
            self.app.type_ahead(WINDOW_TITLE, keys, D.type_ahead_gap)
            for title, _ in DIALOGS:
                self.app.wait_window_gone(title, timeout=5)
            with self.subTest(trial=number + 1):
                self.result("x1= 1;   x2= 2")
        self.end()


class ScreenReaderTest(unittest.TestCase):
    """What the platform's own screen readers are told (Windows' UI
    Automation): the window's controls at a reader's first look, the
    instruction as the button's description, and each press's result (the
    roots or the word that there are none) as a notification on the window.
    A press that ends in an error report tells nothing: the report is heard
    as it opens, its text in its tree."""

    def setUp(self):
        self.reader, self.app, _ = D.heard(self, WINDOW_TITLE, "test_tolvek4_actions.py and test_orca.py")

    def press(self, answers, look=False):
        """Presses Command1 and answers its dialogs; with look, a reader looks
        at each: its prompt, the field named by it with the focus, the buttons."""
        self.app.keys(WINDOW_TITLE, "space")
        for (title, prompt), typed in zip(DIALOGS, answers):
            self.app.wait_active(title)
            if look:
                tree, focus = self.reader.look(title)
                outline = self.reader.outline(tree)
                self.assertEqual(outline[:3], [("Window", title), ("Text", prompt), ("Edit", prompt)])
                self.assertEqual(outline[-2:], [("Button", b) for b in expected.INPUT_DIALOG_BUTTONS])
                self.assertEqual((focus["type"], focus["name"]), ("Edit", prompt), "the field has the focus")
            self.app.type(title, typed)
            self.app.keys(title, "Return")
            self.app.wait_window_gone(title)

    def test_presses_are_told_on_the_window(self):
        label1 = expected.text("Tolvek4", "labels", "Label1")
        label2 = expected.text("Tolvek4", "labels", "Label2")
        tree, focus = self.reader.look(WINDOW_TITLE)
        # Text1 is named by the heading above it.
        self.assertEqual(self.reader.outline(tree), [("Window", WINDOW_TITLE), ("Edit", label2), ("Button", BUTTON),
                                                     ("Text", label2), ("Text", label1)])
        self.assertEqual((focus["type"], focus["name"]), ("Button", BUTTON), "the focus as the window opens")
        self.assertEqual(focus.get("description"), label1.strip(), "the instruction, with the button")

        mark = self.reader.mark()
        # answers, the result told, whether a reader looks at each dialog
        cases = [(("1", "-3", "2"), "x1= 1;   x2= 2", True), (("1", "1", "1"), NO_SOLUTION, False)]
        for answers, text, look in cases:
            with self.subTest(answers=answers):
                self.reader.after(lambda: self.press(answers, look), text)

        self.press(("0", "5", "6"))
        self.app.wait_active(ERROR_TITLE)
        report, _ = self.reader.look(ERROR_TITLE)
        self.assertIn(("Text", expected.REPORTS["DivisionByZero"]), self.reader.outline(report))
        self.app.keys(ERROR_TITLE, "Return")
        self.app.wait_window_gone(ERROR_TITLE)
        self.app.wait_active(WINDOW_TITLE)
        self.assertEqual(self.app.close(WINDOW_TITLE), 0, "exit status after closing the window")
        self.assertEqual(self.reader.notifications(mark),
                         [("x1= 1;   x2= 2", ("Window", WINDOW_TITLE)), (NO_SOLUTION, ("Window", WINDOW_TITLE))],
                         "one notification a press that has a result, on the window")


class CommandLineTest(unittest.TestCase):
    """The programs read no command line, Qt's own options included (Qt on
    Windows also reads the process's command line for its arguments): a
    title, a style sheet and a mirrored layout asked for there change
    nothing. Every program starts through the same start-up."""

    def test_qt_options_are_ignored(self):
        args = ["-qwindowtitle", "X", "-reverse"]
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        if D.reads_controls:
            sheet = os.path.join(folder.name, "sheet.qss")
            with open(sheet, "w", encoding="utf-8") as f:
                f.write('QLineEdit { qproperty-text: "from the style sheet"; }\n')
            args[2:2] = ["-stylesheet", sheet]
        app = D.started(self, args)
        window = app.wait_window(WINDOW_TITLE)
        self.assertEqual(app.titles(), [WINDOW_TITLE])
        self.assertEqual(window.size, WINDOW_SIZE, "client area of the window")
        if D.reads_controls:
            shown = app.controls(WINDOW_TITLE)
            self.assertEqual(shown.text_fields, [""], "Text1 as the program left it, not as the style sheet says")
            # The input dialog's buttons in the order of a left-to-right layout.
            app.keys(WINDOW_TITLE, "space")
            title = DIALOGS[0][0]
            self.assertEqual(app.controls(title).buttons, expected.INPUT_DIALOG_BUTTONS)
            ok, cancel = (app.extents(title, name)[0] for name in expected.INPUT_DIALOG_BUTTONS)
            self.assertLess(ok, cancel, "OK left of Cancel, as without -reverse")
            app.keys(title, "Escape")
            app.wait_window_gone(title)  # the press goes on with the next dialog
        else:
            self.assertEqual(app.close(WINDOW_TITLE), 0, "exit status after closing the window")


if __name__ == "__main__":
    unittest.main(verbosity=2)
