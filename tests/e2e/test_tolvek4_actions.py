"""Tolvek4's buttons from the outside, as a screen reader meets them: each
action's name read over the accessibility bus is Tajik, and carrying out the
press by that name does what a click does. Command1 is pressed so, and so
are the buttons of its three input dialogs, which then answer them; Text1
shows the roots.

usage: test_tolvek4_actions.py PATH/TO/Tolvek4 [unittest options]
"""

import unittest

import atspi
import expected
import xdesktop

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek4")
BUTTON = expected.text("Tolvek4", "buttons", "Command1")
DIALOGS = [title for title, _ in expected.dialogs("Tolvek4")]
OK, CANCEL = expected.INPUT_DIALOG_BUTTONS
PRESS = expected.action_name("Press")
# Each button's actions: name and what it does.
ACTIONS = [(expected.action_name(action), expected.action_description(action)) for action in ("Press", "SetFocus")]


class Tolvek4ActionsTest(unittest.TestCase):
    def setUp(self):
        self.app = atspi.start(PROGRAM)
        self.addCleanup(self.app.stop)
        self.app.wait_window(WINDOW_TITLE)
        self.Action = atspi.desktop()._Atspi.Action

    def button(self, window, name):
        """The push button called name in the window titled so, once it is on the bus."""
        r = self.app._roles()

        def find():
            found = [node for node in self.app._find(window, (r.ROLE_PUSH_BUTTON,), f"the button {name!r}")
                     if node.get_name() == name]
            return found[0] if found else None
        return self.app._wait(f"the button {name!r} of {window!r} on the accessibility bus",
                              lambda: self.app._guard(find), xdesktop.DEFAULT_TIMEOUT)

    def actions(self, button):
        return [(self.Action.get_action_name(button, i), self.Action.get_action_description(button, i))
                for i in range(self.Action.get_n_actions(button))]

    def press(self, button):
        """Carries out the button's action named PRESS, as a screen reader asks for it."""
        names = [name for name, _ in self.actions(button)]
        self.assertIn(PRESS, names)
        self.assertTrue(self.Action.do_action(button, names.index(PRESS)))

    def test_the_buttons_are_pressed_by_their_tajik_action(self):
        command = self.button(WINDOW_TITLE, BUTTON)
        self.assertEqual(self.actions(command), ACTIONS)
        self.press(command)

        # The handler runs: it asks for a, b and c in turn. Each is answered
        # by typing and pressing a button of the dialog through its action;
        # the last is cancelled, which gives c = 0.
        for title, typed, answer in zip(DIALOGS, ("1", "-3", "2"), (OK, OK, CANCEL)):
            with self.subTest(dialog=title):
                self.app.wait_dialog(title)
                for name in (OK, CANCEL):
                    self.assertEqual(self.actions(self.button(title, name)), ACTIONS, name)
                self.app.type(typed)
                self.app.wait_text_field(typed, title)
                self.press(self.button(title, answer))
                self.app.wait_window_gone(title)
        self.app.wait_text_field("x1= 0;   x2= 3", WINDOW_TITLE)


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
