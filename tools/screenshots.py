"""Makes the README's pictures: each program's window after its main action,
as the X server shows it, on a private X server (tests/support/atspi.py).

  docs/Tolvek1.png   the window with the table printed
  docs/Tolvek2.png   the window with the table listed
  docs/Tolvek3.png   the message box with the sum of 2 and 3
  docs/Tolvek4.png   the window with the roots of x² − 3x + 2 = 0

There is no window manager, so a picture is the client area alone, without
a title bar. Run it again after a change to a window:

  cmake --preset release && cmake --build --preset release
  tools/screenshots              # or: tools/screenshots --bin DIR --out DIR [PROGRAM...]

tools/screenshots runs this file with the harness on PYTHONPATH.

Needs Debian's python3 with the packages of the end-to-end tests (xvfb,
dbus-daemon, at-spi2-core, python3-pyatspi, python3-xlib).
"""

import argparse
import pathlib
import struct
import zlib

import atspi
import expected
import xpicture
from Xlib import display as xdisplay

ROOT = pathlib.Path(__file__).resolve().parent.parent

SETTLE = 0.3  # seconds a picture must stay unchanged
SETTLE_TIMEOUT = 10.0


def answer(app, title, typed):
    app.wait_dialog(title)
    app.type(typed)
    app.wait_text_field(typed, title)
    app.key("Return")
    app.wait_window_gone(title)


def tolvek1(app):
    window = app.wait_window(expected.title("Tolvek1"))
    app.key("space")
    return window


def tolvek2(app):
    window = app.wait_window(expected.title("Tolvek2"))
    app.key("space")
    app.wait_list_rows(expected.texts("Tolvek2", "rows"))
    return window


def tolvek3(app):
    for (title, _), typed in zip(expected.dialogs("Tolvek3"), ("2", "3")):
        answer(app, title, typed)
    return app.wait_dialog(expected.text("Tolvek3", "message title")).window


def tolvek4(app):
    title = expected.title("Tolvek4")
    window = app.wait_window(title)
    app.key("space")
    for (dialog, _), typed in zip(expected.dialogs("Tolvek4"), ("1", "-3", "2")):
        answer(app, dialog, typed)
    app.wait_text_field("x1= 1;   x2= 2", title)
    return window


SHOTS = {"Tolvek1": tolvek1, "Tolvek2": tolvek2, "Tolvek3": tolvek3, "Tolvek4": tolvek4}


def settled(connection, window):
    """The window's pixels as RGB rows, once they have stayed the same for SETTLE seconds."""
    return xpicture.settled(lambda: xpicture.x_picture(connection, window.x, window.y, window.width, window.height),
                            SETTLE, what=f"the window {window.title!r} to stop changing",
                            timeout=SETTLE_TIMEOUT).rows


def write_png(path, width, rows):
    def chunk(kind, payload):
        return (struct.pack(">I", len(payload)) + kind + payload
                + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))
    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)  # 8-bit RGB
    raw = b"".join(b"\x00" + row for row in rows)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                     + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description="Makes the README's screenshots under Xvfb.")
    parser.add_argument("--bin", default=str(ROOT / "build" / "release" / "bin"),
                        help="the folder of the built programs (default: build/release/bin)")
    parser.add_argument("--out", default=str(ROOT / "docs"), help="where the pictures go (default: docs/)")
    parser.add_argument("programs", nargs="*", default=list(SHOTS), metavar="PROGRAM",
                        help="the programs to picture (default: all four)")
    args = parser.parse_args()
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)

    desktop = atspi.desktop()
    connection = xdisplay.Display(desktop.display_name)
    for program in args.programs:
        if program not in SHOTS:
            parser.error(f"no program {program}; the programs are {', '.join(SHOTS)}")
        app = desktop.start(str(pathlib.Path(args.bin) / program))
        try:
            window = SHOTS[program](app)
            path = out / f"{program}.png"
            write_png(path, window.width, settled(connection, window))
            print(f"{path}: {window.width} x {window.height}")
        finally:
            app.stop()
    connection.close()
    desktop.close()


if __name__ == "__main__":
    main()
