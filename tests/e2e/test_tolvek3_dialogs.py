"""Tolvek3's dialogs as a window manager and the keyboard meet them: each
dialog tells the window manager that its size is fixed (its smallest and
largest sizes are its size), and with the Tajik keyboard layout (tj), whose
keypad decimal key types a comma, that key types "." into the input field, so
1, that key, 5 reads as 1.5.

usage: test_tolvek3_dialogs.py PATH/TO/Tolvek3 [unittest options]
"""

import subprocess
import unittest

import atspi
import expected
import xdesktop
import xsession

PROGRAM = None

(FIRST_TITLE, _), (SECOND_TITLE, _) = expected.dialogs("Tolvek3")
SUM_TITLE = expected.text("Tolvek3", "message title")


def set_layout(desktop, layout):
    subprocess.run([xsession.tool("setxkbmap", "x11-xkb-utils"), "-display", desktop.display_name,
                    "-layout", layout], check=True)


class Tolvek3DialogsTest(unittest.TestCase):
    def assert_fixed_size(self, app, title):
        window = app.wait_window(title)
        hints = app._desktop._x.create_resource_object("window", window.id).get_wm_normal_hints()
        self.assertTrue(hints.flags & 0x10 and hints.flags & 0x20, f"{title!r}: no smallest and largest size")
        self.assertEqual((hints.min_width, hints.min_height), window.size, f"{title!r}: smallest size")
        self.assertEqual((hints.max_width, hints.max_height), window.size, f"{title!r}: largest size")

    def test_keypad_decimal_key_with_the_tajik_layout_and_fixed_sizes(self):
        desktop = atspi.desktop()
        set_layout(desktop, "tj")
        self.addCleanup(set_layout, desktop, "us")
        app = atspi.start(PROGRAM)
        self.addCleanup(app.stop)

        app.wait_dialog(FIRST_TITLE)
        self.assert_fixed_size(app, FIRST_TITLE)
        app.type("1")
        # The keypad's decimal key with NumLock on, which gives its second
        # level: in the tj layout KP_Separator, a comma. NumLock is off again
        # after it.
        app.key("Num_Lock", "KP_Delete", "Num_Lock")
        app.type("5")
        app.wait_text_field("1.5", FIRST_TITLE)
        app.key("Return")

        app.wait_dialog(SECOND_TITLE)
        self.assert_fixed_size(app, SECOND_TITLE)
        app.type("2")
        app.wait_text_field("2", SECOND_TITLE)
        app.key("Return")

        box = app.wait_dialog(SUM_TITLE)
        self.assertEqual(box.texts, ["Сумма  1.5+ 2= 3.5"])
        self.assert_fixed_size(app, SUM_TITLE)
        app.key("Return")
        app.wait_window_gone(SUM_TITLE)


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
