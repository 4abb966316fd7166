"""What a blind student hears: each program driven with real key events on a
desktop with a window manager while Orca, the screen reader, runs under the
Tajik locale, and what Orca speaks read from its log (tests/support/
screenreader.py). One program a run, the one given; one Orca for all its
cases, each case with the program started afresh.

usage: test_orca.py PATH/TO/TolvekN [unittest options]

Orca's own words are in Tajik where its catalogues have them ("чорчӯба",
"интихобшуда") and in English where they have not ("push button", "List with
9 items"); the README's accessibility section lists them.
"""

import os
import re
import sys
import unittest

import expected
import screenreader
import xdesktop

PROGRAM = None
reader = None


def setUpModule():
    global reader
    reader = screenreader.ScreenReader()


def tearDownModule():
    if reader is not None:
        reader.close()


def utterance(text):
    """A matcher of an utterance that is the text, with the full stop Orca
    puts after a word that ends a phrase."""
    return lambda said: said in (text, text + ".")


def row(text):
    """A matcher of an utterance that reads a row of numbers: the same
    numbers, however many blanks there are between them."""
    numbers = text.split()
    return lambda said: said.rstrip(".").split() == numbers


FRAME = "чорчӯба"          # at-spi2-core's Tajik name of the frame role
DIALOG = "равзанаи гуфтугӯ"  # and of the dialog role
TEXT = "матн"
SELECTED = "интихобшуда"    # Orca's Tajik "selected"
PUSH_BUTTON = "push button"  # at-spi2-core has no Tajik name for it


class Speech(unittest.TestCase):
    """What every case shares: the program started, its window heard."""

    NAME = None  # the program's title

    def setUp(self):
        self.started = reader.mark()
        self.app = reader.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.opening = self.wait(self.opened, since=self.started, what="the window and its focus")

    def opened(self, said):
        """Whether the utterance is the last one of the window opening."""
        return said.startswith(self.first_focus())

    def first_focus(self):
        raise NotImplementedError

    def wait(self, expected, since, what=None, timeout=screenreader.DEFAULT_TIMEOUT):
        return reader.wait_said(expected, since=since, what=what, timeout=timeout)

    def press(self, *keys):
        """Presses the keys and returns the mark before them."""
        mark = reader.mark()
        reader.press(*keys)
        return mark

    def answer(self, dialogs, answers, since):
        """Answers the input dialogs in turn, each once Orca has read its prompt."""
        for (title, prompt), typed in zip(dialogs, answers):
            said = self.wait(utterance(f"{prompt} {TEXT}"), since=since, what=f"the prompt of {title!r}")
            self.assertIn(f"{title} {DIALOG}.", said)
            since = reader.mark()
            reader.type(typed)
            reader.press("Return")
        return since


class Tolvek4Speech(Speech):
    TITLE = expected.title("Tolvek4")
    BUTTON = expected.text("Tolvek4", "buttons", "Command1")
    INSTRUCTION = expected.text("Tolvek4", "labels", "Label1").strip()
    TEXT_BOX = expected.text("Tolvek4", "labels", "Label2")
    DIALOGS = expected.dialogs("Tolvek4")
    NO_SOLUTION = expected.text("Tolvek4", "no solution")

    def first_focus(self):
        return self.INSTRUCTION

    def solve(self, answers):
        """Presses the button and answers the dialogs; returns the mark before
        the last answer."""
        return self.answer(self.DIALOGS, answers, self.press("space"))

    def test_opens_with_its_instruction_once(self):
        # The title, then the button with the instruction above it as its
        # description, read once, and nothing else of the label.
        self.assertEqual(self.opening[-3:], [f"{self.TITLE} {FRAME}.", f"{self.BUTTON} {PUSH_BUTTON}.",
                                             self.INSTRUCTION])
        said = reader.quiet(self.started, 0.5)
        self.assertEqual(sum(self.INSTRUCTION in text for text in said), 1, said)

    def test_the_result_is_heard_where_the_focus_stays(self):
        cases = [
            (("2", "-8", "7.5"), "x1= 1.5;   x2= 2.5"),
            (("1", "1", "1"), self.NO_SOLUTION),
            (("1", "-3", "2"), "x1= 1;   x2= 2"),
        ]
        for answers, result in cases:
            with self.subTest(answers=answers):
                mark = self.solve(answers)
                said = self.wait(utterance(result), since=mark, what=f"the result {result!r}")
                # Told after the window is back and its button has the focus,
                # so that neither cuts it off.
                self.assertEqual(said[-4:-1], [f"{self.TITLE} {FRAME}.", f"{self.BUTTON} {PUSH_BUTTON}.",
                                               self.INSTRUCTION])
                self.assertEqual(reader.quiet(mark, 0.5)[len(said):], [], "nothing after the result")

    def test_the_text_box_reads_its_whole_text(self):
        for answers, result in [(("2", "-8", "7.5"), "x1= 1.5;   x2= 2.5"), (("1", "1", "1"), self.NO_SOLUTION)]:
            with self.subTest(result=result):
                self.wait(utterance(result), since=self.solve(answers))
                # Tab from the button (the focus stayed there) to the text
                # box, which selects its text, then back.
                said = self.wait(lambda text: text.endswith(f" {SELECTED}."), since=self.press("Tab"),
                                 what="the text box to read its text")
                self.assertEqual(said[-2:], [f"{self.TEXT_BOX} {TEXT}.", f"{result} {SELECTED}."],
                                 "the whole text, its last character too")
                self.wait(utterance(self.INSTRUCTION), since=self.press("Tab"), what="the button again")

    def test_words_of_a_field_with_a_blank_first(self):
        # Control+Left and Control+Right through " 2" in the first dialog:
        # at its start, where no word begins, Orca asks for the word there,
        # and the program answers and goes on (it used to freeze for good).
        title, prompt = self.DIALOGS[0]
        self.wait(utterance(f"{prompt} {TEXT}"), since=self.press("space"), what=f"the prompt of {title!r}")
        mark = reader.mark()
        reader.type(" 2")
        self.wait(utterance("2"), since=mark, what="the 2 typed")
        word = lambda said: said != "left control"  # Orca names the Control key first
        # The blank is an utterance of its own, which espeak-ng speaks as its name.
        for key, heard in (("Left", "2"), ("Left", ""), ("Right", ""), ("Right", "2")):
            said = reader.press_holding("Control_L", key, word, what=f"the word after Control+{key}")
            self.assertEqual(said[-1], heard, f"Control+{key}")
        self.wait(utterance(f"{self.DIALOGS[1][1]} {TEXT}"), since=self.press("Return"), what="the next prompt")

    def test_a_zero_is_reported(self):
        mark = self.solve(("0", "5", "6"))
        said = self.wait(utterance(f"OK {PUSH_BUTTON}"), since=mark, what="the report")
        self.assertEqual(said[-3:], ["ҳушдор Tolvek4.", expected.REPORTS["DivisionByZero"], f"OK {PUSH_BUTTON}."])
        said = self.wait(utterance(self.INSTRUCTION), since=self.press("Return"), what="the window again")
        self.assertIn(f"{self.BUTTON} {PUSH_BUTTON}.", said)
        self.assertEqual(reader.quiet(mark, 0.5)[-1], self.INSTRUCTION, "no result to tell: Text1 is empty")


class Tolvek1Speech(Speech):
    TITLE = expected.title("Tolvek1")
    BUTTON = expected.text("Tolvek1", "buttons", "Command1")
    LINES = expected.texts("Tolvek1", "lines")

    def first_focus(self):
        return f"{self.BUTTON} {PUSH_BUTTON}"

    def test_a_press_is_heard_as_the_first_printed_row(self):
        self.assertEqual(self.opening[-2:], [f"{self.TITLE} {FRAME}.", f"{self.BUTTON} {PUSH_BUTTON}."])
        # Each press prints the table anew, and is heard each time: the
        # button keeps the focus.
        for press in (1, 2):
            with self.subTest(press=press):
                mark = self.press("space")
                said = self.wait(row(self.LINES[1]), since=mark, what="the table's first row")
                self.assertEqual(said, ["фосила", said[-1]])


class Tolvek2Speech(Speech):
    TITLE = expected.title("Tolvek2")
    TABLE = expected.text("Tolvek2", "buttons", "Command1")
    QUIT = expected.text("Tolvek2", "buttons", "Command2")
    ROWS = expected.texts("Tolvek2", "rows")
    LIST = "Ҷадвали зарб"

    def first_focus(self):
        return f"{self.TABLE} {PUSH_BUTTON}"

    def test_a_press_is_heard_as_the_first_new_row(self):
        self.assertEqual(self.opening[-2:], [f"{self.TITLE} {FRAME}.", f"{self.TABLE} {PUSH_BUTTON}."])
        for press in (1, 2):
            with self.subTest(press=press):
                said = self.wait(row(self.ROWS[0]), since=self.press("space"), what="the first row added")
                self.assertEqual(said, ["фосила", said[-1]])

    def test_tab_into_the_list_hears_its_current_row(self):
        self.wait(row(self.ROWS[0]), since=self.press("space"))
        mark = self.press("Tab", "Tab")  # Command2, then List1
        self.wait(utterance(self.LIST), since=mark, what="the list's name")
        numbers = re.compile(r"^(\s*\d+){9}\.?$")
        self.wait(lambda said: bool(numbers.match(said)), since=mark, what="the list's current row")

    def test_tab_into_the_list_hears_how_many_rows(self):
        # Orca counts a list's children, one call each, to say how many rows
        # it has; up to 500 rows every row is a child (past 500 the children
        # are the rows in view, and it says their number: README).
        presses = 55
        for _ in range(presses):
            self.wait(row(self.ROWS[0]), since=self.press("space"))
        self.wait(utterance(f"List with {presses * len(self.ROWS)} items"), since=self.press("Tab", "Tab"),
                  what="the list's count")

    def test_the_quit_button_ends_it(self):
        self.wait(utterance(f"{self.QUIT} {PUSH_BUTTON}"), since=self.press("Tab"), what="the quit button")
        self.press("space")
        self.assertEqual(self.app.wait_exit(), 0)


class Tolvek3Speech(Speech):
    TITLE = expected.title("Tolvek3")
    DIALOGS = expected.dialogs("Tolvek3")
    MESSAGE = expected.text("Tolvek3", "message title")

    def first_focus(self):
        return f"{self.DIALOGS[0][1]} {TEXT}"

    def test_the_sum_is_heard_then_the_window(self):
        mark = self.answer(self.DIALOGS, ("2", "3"), self.started)
        said = self.wait(utterance(f"OK {PUSH_BUTTON}"), since=mark, what="the message box")
        self.assertEqual(said[-3:], [f"ҳушдор {self.MESSAGE.strip()}", "Сумма  2+ 3= 5.", f"OK {PUSH_BUTTON}."])
        self.wait(utterance(f"{self.TITLE} {FRAME}"), since=self.press("Return"), what="the program's window")


CASES = {"Tolvek1": Tolvek1Speech, "Tolvek2": Tolvek2Speech, "Tolvek3": Tolvek3Speech, "Tolvek4": Tolvek4Speech}


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    name = os.path.basename(PROGRAM)
    if name not in CASES:
        raise SystemExit(f"{sys.argv[0]}: no cases for {name}; the programs: {', '.join(CASES)}")
    unittest.main(defaultTest=CASES[name].__name__, verbosity=2)
