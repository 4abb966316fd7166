"""How soon a dialog's content is on the screen once its window is there:
Tolvek4's three input dialogs and its error report (a = 0), on X11 without a
window manager, with openbox, and under Wine with openbox.

usage: PYTHONPATH=tests/support /usr/bin/python3 bench/dialog_paint.py
           --build build/release [--windows-build build/windows] [--rounds N]

For each dialog the area of its window is read from the root window's pixels
(the framebuffer, tests/support/xpicture.py) as fast as the X server answers,
from the first look that finds the window mapped until 0.3 s later. The
picture at 0.3 s counts as the dialog painted; the time is from the window
seen to the first picture equal to it. The table gives the median and the
largest over the rounds, and how many pictures were read. Nothing passes or
fails on a figure.
"""

import argparse
import os
import statistics
import sys
import time

import expected
import xdesktop
import xpicture

LOOK = 0.3
TOLVEK4 = "Tolvek4"


def dialog_titles():
    return [title for title, _ in expected.dialogs(TOLVEK4)] + [TOLVEK4]


class Watch:
    """Looks at one window's area again and again."""

    def __init__(self, desktop, find):
        self.desktop = desktop
        self.find = find  # title -> WindowInfo or None

    def time_to_paint(self, title, timeout=20.0):
        deadline = time.monotonic() + timeout
        window = None
        while window is None:
            window = self.find(title)
            if time.monotonic() > deadline:
                raise xdesktop.DesktopError(f"no window {title!r} within {timeout} s")
        seen = time.monotonic()
        frames = []
        while time.monotonic() - seen < LOOK:
            picture = xpicture.x_picture(self.desktop._x, window.x, window.y, window.width, window.height)
            frames.append((time.monotonic() - seen, b"".join(picture.rows)))
        final = frames[-1][1]
        return next(t for t, pixels in frames if pixels == final), len(frames)


def linux_rounds(desktop, program, rounds, results, where):
    app = desktop.start(program)
    try:
        title = expected.title(TOLVEK4)
        app.wait_window(title)
        watch = Watch(desktop, app.find_window)

        def keys(window_title, typed, names):
            desktop.give_focus(app.wait_window(window_title), app.describe)
            if typed:
                desktop.type(typed)
            desktop.press(names)

        run(watch, keys, app.wait_window_gone, title, rounds, results, where)
    finally:
        app.stop()


def run(watch, keys, wait_gone, title, rounds, results, where):
    dialogs = dialog_titles()
    for _ in range(rounds):
        keys(title, "", ["space"])
        for dialog, answer in zip(dialogs, ("0", "5", "6", None)):
            taken, looks = watch.time_to_paint(dialog)
            results.setdefault((where, dialog), []).append((taken, looks))
            keys(dialog, answer or "", ["Return"])
            wait_gone(dialog)


def wine_rounds(exe, rounds, results):
    # The tests' Wine desktop, not bench/wine.py beside this script.
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "windows"))
    import wine
    desktop = wine.WineDesktop()
    try:
        app = desktop.start(exe)
        title = expected.title(TOLVEK4)
        app.wait_window(title)
        watch = Watch(desktop, app.find_window)

        def keys(window_title, typed, names):
            if typed:
                app.type_in(window_title, typed)
            app.keys(window_title, *names)

        run(watch, keys, app.wait_window_gone, title, rounds, results, "Wine, openbox")
    finally:
        desktop.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True)
    parser.add_argument("--windows-build")
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    program = os.path.join(os.path.abspath(args.build), "bin", TOLVEK4)
    results = {}
    for where, window_manager in (("X11, no window manager", False), ("X11, openbox", True)):
        with xdesktop.Desktop(accessibility="idle", black_root=True, window_manager=window_manager) as desktop:
            linux_rounds(desktop, program, args.rounds, results, where)
    if args.windows_build:
        wine_rounds(os.path.join(os.path.abspath(args.windows_build), "bin", TOLVEK4 + ".exe"), args.rounds,
                    results)
    print(f"| Where | Window | Painted after it is seen, median (ms) | Largest (ms) | Pictures read in {LOOK} s |")
    print("|---|---|---:|---:|---:|")
    for (where, dialog), samples in results.items():
        times = [t * 1000 for t, _ in samples]
        looks = statistics.median(n for _, n in samples)
        print(f"| {where} | {dialog} | {statistics.median(times):.1f} | {max(times):.1f} | {looks:.0f} |")


if __name__ == "__main__":
    sys.exit(main())
