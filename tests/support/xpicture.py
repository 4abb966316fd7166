"""Window pictures read from the X server: what the screen shows of an area,
as rows of RGB pixels.

The pixels are the root window's over the area (GetImage on the root).
Without a compositing manager the root's pixels are the framebuffer itself,
what a monitor shows, whichever windows lie there and with what colormaps
(screen.py says why not window by window). This holds with or without a
window manager, and on the X server Wine draws on.

    picture = x_picture(connection, window.x, window.y, window.width, window.height)
    picture = settled(lambda: x_picture(...), quiet=0.5, what="the table printed")
"""

import subprocess
import tempfile
import time

import xsession
from Xlib import X, error as xerror


class PictureError(xsession.SessionError):
    """An area is off the screen, or a picture did not settle as awaited."""


class Picture:
    """Rows of pixels, 3 bytes (red, green, blue) a pixel."""

    def __init__(self, width, rows):
        self.width = width
        self.height = len(rows)
        self.rows = rows

    def pixel(self, x, y):
        return self.rows[y][x * 3:x * 3 + 3]

    def uniform(self):
        """True when every pixel has one colour."""
        first = self.rows[0][:3] if self.rows else b""
        line = first * self.width
        return all(row == line for row in self.rows)

    def ppm(self):
        """The picture in the binary PPM format, which tesseract and ImageMagick read."""
        return b"P6\n%d %d\n255\n" % (self.width, self.height) + b"".join(self.rows)

    def save_png(self, path):
        with tempfile.NamedTemporaryFile(suffix=".ppm") as f:
            f.write(self.ppm())
            f.flush()
            subprocess.run([xsession.tool("convert", "imagemagick"), f.name, path], check=True)


def _pixels(root, x, y, width, height):
    """The root window's pixels over a rectangle on the screen, as the server
    sends them: 4 bytes a pixel (blue, green, red, unused), rows padded."""
    return root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data


def x_picture(connection, x, y, width, height):
    """The root window's pixels over a rectangle, clipped to the screen."""
    root = connection.screen().root
    screen = root.get_geometry()
    left, top = max(x, 0), max(y, 0)
    right, bottom = min(x + width, screen.width), min(y + height, screen.height)
    if right <= left or bottom <= top:
        raise PictureError(f"the window's area {x},{y} {width}x{height} is off the screen")
    w, h = right - left, bottom - top
    data = bytes(_pixels(root, left, top, w, h))
    stride = len(data) // h
    rows = []
    for row in range(h):
        raw = data[row * stride:row * stride + w * 4]
        rgb = bytearray(w * 3)
        rgb[0::3] = raw[2::4]  # the server's pixels are blue, green, red, unused
        rgb[1::3] = raw[1::4]
        rgb[2::3] = raw[0::4]
        rows.append(bytes(rgb))
    return Picture(w, rows)


def one_colour(connection, window):
    """Whether an X window's area shows one colour on the screen, or None once
    the window is gone. Quick: the server's pixels are compared as they come,
    for the watcher that asks after every drawing (windowwatch.py)."""
    root = connection.screen().root
    try:
        g = window.get_geometry()
        origin = root.translate_coords(window, 0, 0)
        data = _pixels(root, origin.x, origin.y, g.width, g.height)
    except (xerror.BadWindow, xerror.BadDrawable, xerror.BadMatch):
        return None
    pixel = len(data) // (g.width * g.height)
    return data == data[:pixel] * (g.width * g.height)


def settled(take, quiet, probe=None, what="the picture to settle", describe=lambda: "", hopeless=None,
            timeout=20.0, interval=0.05):
    """Takes pictures with take() until one has stayed the same for `quiet`
    seconds (and, with probe, probe(picture) holds for it), and returns it.
    Fails after timeout, or as soon as hopeless() is true, with what was
    awaited and describe()."""
    deadline = time.monotonic() + timeout
    last, since = None, None
    while True:
        now = time.monotonic()
        picture = take()
        if last is None or picture.rows != last.rows:
            last, since = picture, now
        elif now - since >= quiet and (probe is None or probe(picture)):
            return picture
        if hopeless is not None and hopeless():
            raise PictureError(f"expected {what}; seen: {describe()}")
        if now >= deadline:
            raise PictureError(f"expected {what} within {timeout:g} s; seen: {describe()}")
        time.sleep(interval)
