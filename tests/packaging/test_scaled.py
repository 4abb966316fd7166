"""Each built program on a private X server at the scale factors 1 and 2
(QT_SCALE_FACTOR): the X window, which is the client area, is that many
times as large in device pixels. (test_hidpi checks each control and text
in-process.)

usage: test_scaled.py BUILD_DIR PROGRAM... [-- unittest options]
"""

import os
import unittest

import suite

BUILD = None
PROGRAMS = []


class ScaledTest(unittest.TestCase):
    def test_window_sizes(self):
        harness = suite.harness()
        for scale in (1, 2):
            for program in PROGRAMS:
                with self.subTest(program=program, scale=scale):
                    app = harness.start(os.path.join(BUILD, "bin", program), env={"QT_SCALE_FACTOR": str(scale)})
                    try:
                        window = suite.first_window(app, program)
                        width, height = suite.WINDOWS[program][1]
                        self.assertEqual(window.size, (width * scale, height * scale))
                    finally:
                        app.stop()


if __name__ == "__main__":
    BUILD, PROGRAMS = suite.arguments()
    unittest.main(verbosity=2)
