"""A program on Wayland, from the outside: its main flow on weston with the
program on Qt's Wayland platform, driven with key events and read over AT-SPI
as on X11 (wayland.py); its windows named by its desktop entry (the app_id)
and drawn with their title bar and frame, with no OpenGL driver loaded; and,
for Tolvek3, whose first window has a text field, a compositor that offers
text input but has no seat.

usage: test_wayland.py PATH/TO/TolvekN WaylandTest
       test_wayland.py PATH/TO/Tolvek3 NoSeatTest
"""

import os
import unittest

import expected
import printed
import wayland
import xdesktop

PROGRAM = None

# The title bar Qt draws is at least this high, in pixels at scale 1.
TITLE_BAR = 20
# What only an OpenGL driver loads.
OPENGL_DRIVER = ("_dri.so", "libEGL_mesa", "libGLX_mesa", "libgbm", "libLLVM")


class WaylandTest(unittest.TestCase):
    """Each program's first window, then its own main flow (flow_NAME)."""

    FIRST_WINDOWS = {program: expected.first_window(program) for program in expected.PROGRAMS}

    def setUp(self):
        self.name = os.path.basename(PROGRAM)
        self.app = wayland.start(PROGRAM)
        self.addCleanup(self.app.stop)

    def test_first_window_names_its_entry_and_keeps_its_title_bar(self):
        title = self.FIRST_WINDOWS[self.name]
        self.app.wait_window(title)
        acc = self.app._wait(f"{title!r} on the accessibility bus",
                             lambda: self.app._guard(lambda: self.app._toplevel(title)), xdesktop.DEFAULT_TIMEOUT)
        client = acc.get_size()
        toplevel = next(t for t in self.app.toplevels() if t.title == title)
        self.assertEqual(toplevel.app_id, f"{expected.DESKTOP_ID_PREFIX}.{self.name}", "the window's app_id")
        # The window geometry the program gives the compositor takes in the
        # frame it draws around the client area, and the title bar above it.
        self.assertIsNotNone(toplevel.geometry, "the program sets its window geometry")
        _, _, width, height = toplevel.geometry
        self.assertGreater(width, client.x, f"frame around the client area {client.x} x {client.y}")
        self.assertGreaterEqual(height, client.y + TITLE_BAR,
                                f"title bar above the client area {client.x} x {client.y}")
        loaded = [lib for lib in self.app.mapped_libraries() if any(p in lib for p in OPENGL_DRIVER)]
        self.assertEqual(loaded, [], "no OpenGL driver is loaded for drawing the window")
        # The compositor has a seat: the program asks it for text input.
        self.assertIn("zwp_text_input_manager_v1", self.app.bound())

    def test_main_flow(self):
        getattr(self, f"flow_{self.name}")()

    # --- the programs' main flows --------------------------------------

    def flow_Tolvek1(self):
        title = self.FIRST_WINDOWS["Tolvek1"]
        self.assertEqual(self.app.wait_dialog(title).buttons, [expected.text("Tolvek1", "buttons", "Command1")])
        heard = printed.TextChanges(self.app, title)
        self.addCleanup(heard.close)
        for key in ("space", "Return"):  # the second press prints the table again, once
            with self.subTest(key=key):
                printed.press_and_read(self.app, heard, key, expected.texts("Tolvek1", "lines"), title)

    def flow_Tolvek2(self):
        title = self.FIRST_WINDOWS["Tolvek2"]
        self.app.wait_list_rows([], title)
        self.app.key("space")
        self.app.wait_list_rows(expected.texts("Tolvek2", "rows"), title)
        self.app.key("Tab")
        self.app.key("space")
        self.assertEqual(self.app.wait_exit(never=("Tolvek2",)), 0, "exit status after Интихо")

    def answer(self, title, prompt, typed):
        dialog = self.app.wait_dialog(title)
        self.assertEqual((dialog.texts, dialog.buttons, dialog.text_fields),
                         ([prompt], expected.INPUT_DIALOG_BUTTONS, [""]))
        self.app.type(typed)
        self.app.wait_text_field(typed, title)
        self.app.key("Return")
        self.app.wait_window_gone(title)

    def flow_Tolvek3(self):
        for (title, prompt), typed in zip(expected.dialogs("Tolvek3"), ("2", "3")):
            self.answer(title, prompt, typed)
        box = self.app.wait_dialog(expected.text("Tolvek3", "message title"))
        self.assertEqual((box.texts, box.buttons), (["Сумма  2+ 3= 5"], ["OK"]))
        self.app.key("Return")
        self.app.wait_dialog(expected.title("Tolvek3"))
        self.assertEqual([w.title for w in self.app.windows()], [expected.title("Tolvek3")])

    def flow_Tolvek4(self):
        title = self.FIRST_WINDOWS["Tolvek4"]
        self.app.wait_text_field("", title)
        self.app.key("space")
        for (dialog, prompt), typed in zip(expected.dialogs("Tolvek4"), ("1", "-3", "2")):
            self.answer(dialog, prompt, typed)
        self.app.wait_text_field("x1= 1;   x2= 2", title)


class NoSeatTest(unittest.TestCase):
    """A compositor that offers text input and has no seat: Qt 6.4's Wayland
    input context would end the program when a text field is drawn."""

    def test_text_field_is_drawn(self):
        # Run in a process of its own (NoSeatTest alone): this desktop must be
        # the first one the process meets.
        headless = wayland.WaylandDesktop(seat=False)
        self.addCleanup(headless.close)
        app = headless.start(PROGRAM)
        self.addCleanup(app.stop)
        title = expected.dialogs("Tolvek3")[0][0]
        dialog = app.wait_dialog(title)
        self.assertEqual(dialog.text_fields, [""])
        app.wait_text_field("", title)
        self.assertEqual(app.status(), "running")
        self.assertNotIn("zwp_text_input_manager_v1", app.bound(), "no text input without a seat")


if __name__ == "__main__":
    PROGRAM = xdesktop.program_from_argv()
    unittest.main(verbosity=2)
