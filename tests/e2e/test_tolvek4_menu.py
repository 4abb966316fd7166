"""Tolvek4's text box from the outside: a right click opens Qt's context menu,
whose items a screen reader reads in Tajik, with their roles (as it reads
the roles of the window's controls) and what the
action that carries each out does; the shortcuts stay as they are.

usage: test_tolvek4_menu.py PATH/TO/Tolvek4 [unittest options]
"""

import re
import unittest

import atspi
import expected
import xdesktop
from Xlib import X
from Xlib.ext import xtest

PROGRAM = None

WINDOW_TITLE = expected.title("Tolvek4")
# The items without their mnemonics' marks, as a screen reader reads them.
ITEMS = [item.replace("&", "") for item in expected.TEXT_FIELD_MENU]
MENU_ROLE = "менюи пайдошаванда"
WINDOW_ROLES = {"frame": "чорчӯба", "text": "матн", "push button": "тугма", "label": "барчасп",
                "status bar": "навори ҳолат", "notification": "огоҳӣ"}
ITEM_ROLE = "объекти меню"
PRESS_DESCRIPTION = expected.action_description("Press")
LATIN = re.compile("[A-Za-z]")


def right_click(desktop, x, y):
    """Moves the pointer to (x, y) on the screen and clicks the right button, through XTEST."""
    connection = desktop._x
    xtest.fake_input(connection, X.MotionNotify, x=x, y=y)
    xtest.fake_input(connection, X.ButtonPress, 3)
    xtest.fake_input(connection, X.ButtonRelease, 3)
    connection.sync()


class Tolvek4MenuTest(unittest.TestCase):
    def test_right_click_in_the_text_box_opens_a_tajik_menu(self):
        desktop = atspi.desktop()
        Atspi = desktop._Atspi
        shown_events = []
        listener = Atspi.EventListener.new(lambda event: shown_events.append(event.source))
        listener.register("object:state-changed:showing")
        self.addCleanup(listener.deregister, "object:state-changed:showing")
        app = atspi.start(PROGRAM)
        self.addCleanup(app.stop)
        app.wait_window(WINDOW_TITLE)
        app.wait_focus()
        r = app._roles()

        def text_box():
            fields = app._find(WINDOW_TITLE, (r.ROLE_TEXT, r.ROLE_ENTRY), "the text box")
            return fields[0] if fields else None
        field = app._wait("the text box on the accessibility bus", lambda: app._guard(text_box),
                          xdesktop.DEFAULT_TIMEOUT)
        # Every role in the window is named in Tajik: the window, its text
        # box, labels and button, and the status line that tells a screen
        # reader what a press did.
        window = app._toplevel(WINDOW_TITLE)
        roles = {node.get_role_name(): node.get_localized_role_name() for node in app._walk(window)}
        self.assertEqual(roles, WINDOW_ROLES)

        box = Atspi.Component.get_extents(field, Atspi.CoordType.SCREEN)
        right_click(desktop, box.x + box.width // 2, box.y + box.height // 2)

        # Qt keeps popup menus out of the application's tree: a screen reader
        # meets a menu through the event that says it is showing.
        def menu():
            for source in reversed(shown_events):
                if source.get_role() in (r.ROLE_POPUP_MENU, r.ROLE_MENU):
                    items = [source.get_child_at_index(i) for i in range(source.get_child_count())]
                    items = [item for item in items if item is not None and item.get_role() == r.ROLE_MENU_ITEM]
                    if items:
                        return source, items
            return None
        shown, items = app._wait("an event from a context menu that shows", lambda: app._guard(menu),
                                 xdesktop.DEFAULT_TIMEOUT)

        names = [item.get_name() for item in items]
        # What follows a tab is the shortcut, which stays as Qt writes it.
        self.assertEqual([name.split("\t")[0] for name in names], ITEMS)
        for name in names:
            with self.subTest(item=name):
                label, _, shortcut = name.partition("\t")
                self.assertNotRegex(label, LATIN)
                if shortcut:
                    self.assertRegex(shortcut, r"^[A-Za-z]+(\+[A-Za-z]+)+$")
        self.assertEqual(shown.get_localized_role_name(), MENU_ROLE)
        self.assertEqual({item.get_localized_role_name() for item in items}, {ITEM_ROLE})
        # Over AT-SPI, Qt hands an action's name over as its identifier
        # ("Press") and speaks what it does in the description.
        for item in items:
            with self.subTest(action_of=item.get_name()):
                self.assertEqual(Atspi.Action.get_n_actions(item), 1)
                self.assertEqual(Atspi.Action.get_action_name(item, 0), "Press")
                self.assertEqual(Atspi.Action.get_action_description(item, 0), PRESS_DESCRIPTION)

        app.key("Escape")
        app.wait_window_gone("Tolvek4")  # the menu's window, titled by the program's name


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
