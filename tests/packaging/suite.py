"""What the desktop tests know of the suite as a user meets it: the window
each program shows first (from tests/support/expected.json), and how to read
the size of a PNG.

Sizes are client areas in pixels at scale 1: the window description's twips
divided by 15.
"""

import os
import struct
import subprocess
import sys

import expected

DESKTOP_ID_PREFIX = expected.DESKTOP_ID_PREFIX
SUITE_ID = DESKTOP_ID_PREFIX + ".Tolvek"

# program: (title of its window, client area, dialogs it opens before that window)
WINDOWS = {
    program: (expected.title(program), expected.client(program),
              tuple(title for title, _ in expected.dialogs(program))
              + ((expected.text(program, "message title"),) if "message title" in about else ())
              if about.get("dialogs at start") else ())
    for program, about in expected.PROGRAMS.items()
}

ICON_SIZES = (16, 32, 48)


def harness():
    """The Xvfb and AT-SPI harness of the end-to-end tests (tests/support/atspi.py),
    started on first use."""
    import atspi
    return atspi


def png_size(path):
    """(width, height) from a PNG file's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise AssertionError(f"{path} is not a PNG file")
    return struct.unpack(">II", head[16:24])


def run(argv, **kwargs):
    """Runs a command; its output, or a failure that shows what it printed."""
    done = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kwargs)
    if done.returncode != 0:
        raise AssertionError(f"{' '.join(argv)} ended with status {done.returncode}:\n{done.stdout}")
    return done.stdout


def first_window(app, program):
    """Waits for the program's window, answering with Escape the dialogs it
    opens first; returns the window's WindowInfo."""
    title, _, dialogs = WINDOWS[program]
    for dialog in dialogs:
        app.wait_dialog(dialog)
        app.key("Escape")
        app.wait_window_gone(dialog)
    return app.wait_window(title)


def arguments():
    """BUILD_DIR PROGRAM... from the command line, before unittest's own options."""
    if len(sys.argv) < 3:
        raise SystemExit(f"usage: {sys.argv[0]} BUILD_DIR PROGRAM... [-- unittest options]")
    args = sys.argv[1:]
    rest = []
    if "--" in args:
        rest = args[args.index("--") + 1:]
        args = args[:args.index("--")]
    sys.argv[1:] = rest
    return os.path.abspath(args[0]), args[1:]
