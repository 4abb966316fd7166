"""Every screen of a program's flow as a student sees it (the flows of
tests/support/screen.py): the first window, each dialog as it opens, each
result and the error report, read from what the display shows 0.3 s after
the window appears: not of one colour, and OCR reads a word of its own text
there. One test class for each desktop the driver offers: on Linux X11
without a window manager (X11Test), with openbox (OpenboxTest) and weston
(WaylandTest); under Wine the X server Wine draws on, with openbox
(WineTest).

usage: screens.py linux|wine PATH/TO/TolvekN [TEST CLASS] [unittest options]
"""

import unittest

import driver

D = driver.from_argv()


def flow_test(start):
    class FlowTest(unittest.TestCase):
        def test_every_screen_shows_its_words(self):
            for what, taken, read in D.run_flow(start(self)):
                print(f"{what}: {taken:.2f} s: {' '.join(read)}")
    return FlowTest


for _name, _start in D.screen_platforms().items():
    globals()[f"{_name}Test"] = type(f"{_name}Test", (flow_test(_start),), {})


if __name__ == "__main__":
    unittest.main(verbosity=2)
