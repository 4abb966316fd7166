"""What a student sees: a window's area read back from what the display shows,
judged by its pixels and by OCR, and each program's flow screen by screen.

Where the pixels come from:
- X11 (Xvfb, with or without a window manager, and the X server Wine draws
  on): GetImage on the root window, over the window's area (xpicture.py). Without a
  compositing manager the root's pixels are the framebuffer itself, what a
  monitor shows. Not `xwd -root`: Qt's windows and Wine's have colormaps of
  their own, and xwd then reads the screen window by window: the windows of
  one colormap through the lowest of them that holds the others. A dialog
  that lies within its owner window is read through the owner, whose covered
  part the X server gives back black, though the framebuffer holds the dialog
  as drawn (docs/screens.md).
- Wayland: weston's own screenshot (weston-screenshooter, which weston offers
  when started with --debug), the window's place on the output from weston's
  scene graph (weston-debug scene-graph).

look() judges one picture: not of one colour, and tesseract (Russian and
Tajik data: Debian packages tesseract-ocr, tesseract-ocr-rus,
tesseract-ocr-tgk) reads at least one of the window's own words in it.
FLOWS lists, for every program, the screens of its flow and the keys between
them; run_flow() walks one on a platform (an object with the few methods
Platform names), judging each screen DELAY seconds after it appears.

TOLVEK_SCREENS_DIR, when set, keeps every screen judged there as a PNG
(PROGRAM-NN-what.png), for the pictures in docs/.
"""

import os
import re
import subprocess
import tempfile
import time
from dataclasses import dataclass

import expected
import xsession
from xpicture import Picture, x_picture

# A window's content is due this long after the window appears.
DELAY = 0.3
# tesseract wants letters some 30 pixels high; the programs' are 10 to 13.
OCR_SCALE = 3

# Lower-case Latin letters that look like Cyrillic ones: OCR gives either for
# the other, so both sides are compared with the Cyrillic letter.
_LOOKALIKES = str.maketrans("aceopxyk", "асеорхук")
_WORD = re.compile(r"[^\W_]+")


class ScreenError(AssertionError):
    """A screen did not show what a student would read on it."""


def words(text):
    """The words of a text as the judge compares them: runs of letters and
    digits, lower case, Latin look-alikes as Cyrillic letters. Words of one or
    two letters are left out (OCR makes them of specks and strokes); a
    number, or a letter and a digit, may have two."""
    found = []
    for word in _WORD.findall(text.lower().replace("ё", "е")):
        if len(word) >= 3 or (len(word) == 2 and any(c.isdigit() for c in word)):
            found.append(word.translate(_LOOKALIKES))
    return found


def ppm_picture(data):
    """A Picture of a binary PPM (P6, 8 bits a sample); its header may hold
    comments, as ImageMagick writes them."""
    fields, at = [], 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at) + 1
            continue
        end = at
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ScreenError(f"expected a binary PPM with 8-bit samples; got {data[:20]!r}")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[at + 1:]
    return Picture(width, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)])


_VIEW = re.compile(r"top-level window '(.*)' of .*\n\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def weston_picture(compositor, title, timeout=10.0):
    """The area of the top-level window with this title in weston's own
    screenshot of its output (weston started with screenshots=True)."""
    env = dict(os.environ, **compositor.client_env())
    env.pop("DISPLAY", None)
    graph = subprocess.run([xsession.tool("weston-debug", "weston"), "scene-graph"], env=env,
                           stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
    text = graph.stdout.decode("utf-8", "replace")
    views = [m for m in _VIEW.finditer(text) if m.group(1) == title]
    if not views:
        raise ScreenError(f"expected a window {title!r} in weston's scene graph; it has "
                          f"{[m.group(1) for m in _VIEW.finditer(text)]} {graph.stderr.decode(errors='replace')}")
    x0, y0, x1, y1 = (int(v) for v in views[0].groups()[1:])
    with tempfile.TemporaryDirectory(prefix="tolvek-weston-shot-") as tmp:
        shot = subprocess.run([xsession.tool("weston-screenshooter", "weston")], env=env, cwd=tmp,
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
        files = [f for f in os.listdir(tmp) if f.endswith(".png")]
        if shot.returncode != 0 or not files:
            raise ScreenError(f"weston-screenshooter made no picture (status {shot.returncode}): "
                              f"{shot.stderr.decode(errors='replace')}")
        # Cut to the window and clipped to the output; PPM, which Picture reads.
        crop = subprocess.run([xsession.tool("convert", "imagemagick"), os.path.join(tmp, files[0]),
                               "-crop", f"{x1 - x0}x{y1 - y0}+{x0}+{y0}", "+repage", "-alpha", "off",
                               "-depth", "8", "ppm:-"], capture_output=True, check=True)
    return ppm_picture(crop.stdout)


def tesseract(picture, scale, options):
    """What tesseract reads in a picture scaled up `scale` times (it wants
    letters some 30 pixels high), with its options (language, page
    segmentation, ...)."""
    program = xsession.tool("tesseract", "tesseract-ocr")
    convert = xsession.tool("convert", "imagemagick")
    with tempfile.TemporaryDirectory(prefix="tolvek-ocr-") as tmp:
        source = os.path.join(tmp, "window.ppm")
        scaled = os.path.join(tmp, "scaled.png")
        with open(source, "wb") as f:
            f.write(picture.ppm())
        subprocess.run([convert, source, "-colorspace", "Gray", "-filter", "Triangle",
                        "-resize", f"{scale * 100}%", scaled], check=True)
        done = subprocess.run([program, scaled, "stdout", *options],
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              env=dict(os.environ, OMP_THREAD_LIMIT="1"))
    if done.returncode != 0:
        raise ScreenError(f"tesseract failed (the Debian packages tesseract-ocr-rus and tesseract-ocr-tgk "
                          f"bring its Russian and Tajik data): {done.stderr.decode(errors='replace')}")
    return done.stdout.decode("utf-8", "replace")


def ocr(picture, layout=3):
    """What tesseract reads in a picture, with the Russian and Tajik data;
    layout is its page segmentation mode (3: on its own, 11: scattered text)."""
    return tesseract(picture, OCR_SCALE, ["-l", "rus+tgk", "--psm", str(layout)])


def look(picture, expected_words, what):
    """Fails unless the picture is of more than one colour and OCR reads one
    of expected_words in it. Returns the words read."""
    if picture.uniform():
        raise ScreenError(f"{what}: the window's area is all one colour, "
                          f"{tuple(picture.rows[0][:3]) if picture.rows else ()}")
    wanted = {w for text in expected_words for w in words(text)}
    read = []
    # tesseract finds the lines of a window on its own; when that misses,
    # it looks for scattered words.
    for layout in (3, 11):
        read += words(ocr(picture, layout))
        if wanted & set(read):
            break
    else:
        raise ScreenError(f"{what}: expected OCR to read one of {sorted(wanted)} there; it read {read}")
    return read


# --- the flows -------------------------------------------------------------

@dataclass(frozen=True)
class Screen:
    """A window that appears (or, with after_keys, one that changes when the
    keys before it are pressed), and words of its own that it must show."""

    what: str
    title: str
    words: tuple
    after_keys: bool = False


@dataclass(frozen=True)
class Keys:
    """Text typed, then keys pressed (X keysym names), in the window with
    this title."""

    title: str
    typed: str = ""
    keys: tuple = ()


def _dialog_words(program, index):
    # The prompt's words, which the dialog's title does not have.
    title, prompt = expected.dialogs(program)[index]
    return tuple(w for w in words(prompt) if w not in words(title))


def _last_line_numbers(lines):
    return tuple(words(lines[-1]))


def _flows():
    t1, t2, t3, t4 = (expected.title(p) for p in ("Tolvek1", "Tolvek2", "Tolvek3", "Tolvek4"))
    d3 = [title for title, _ in expected.dialogs("Tolvek3")]
    d4 = [title for title, _ in expected.dialogs("Tolvek4")]
    report = tuple(words(expected.REPORTS["DivisionByZero"]))
    # Words of the window itself, and those it shows before any result.
    shown4 = words(" ".join([*expected.text("Tolvek4", "labels").values(),
                             expected.text("Tolvek4", "buttons", "Command1")]))
    first4 = tuple(w for w in shown4 if w not in words(t4))

    def tolvek4_dialogs(answers):
        steps = []
        for index, answer in enumerate(answers):
            steps += [Screen(f"dialog {d4[index]}", d4[index], _dialog_words("Tolvek4", index)),
                      Keys(d4[index], answer, ("Return",))]
        return steps

    return {
        "Tolvek1": [
            Screen("first window", t1, tuple(words(expected.text("Tolvek1", "buttons", "Command1")))),
            Keys(t1, keys=("space",)),
            Screen("the printed table", t1, _last_line_numbers(expected.texts("Tolvek1", "lines")),
                   after_keys=True),
        ],
        "Tolvek2": [
            Screen("first window", t2, tuple(words(" ".join(expected.text("Tolvek2", "buttons").values())))),
            Keys(t2, keys=("space",)),
            Screen("the listed table", t2, _last_line_numbers(expected.texts("Tolvek2", "rows")),
                   after_keys=True),
        ],
        "Tolvek3": [
            Screen(f"dialog {d3[0]}", d3[0], _dialog_words("Tolvek3", 0)),
            Keys(d3[0], "2", ("Return",)),
            Screen(f"dialog {d3[1]}", d3[1], _dialog_words("Tolvek3", 1)),
            Keys(d3[1], "3", ("Return",)),
            # "Сумма 2+3=5"; the window it leaves, Form1, is empty.
            Screen("the sum", expected.text("Tolvek3", "message title"), ("Сумма",)),
            Keys(expected.text("Tolvek3", "message title"), keys=("Return",)),
        ],
        "Tolvek4": [
            Screen("first window", t4, first4),
            Keys(t4, keys=("space",)),
            *tolvek4_dialogs(("1", "-3", "2")),
            Screen("the roots", t4, ("x1", "x2"), after_keys=True),
            Keys(t4, keys=("space",)),
            *tolvek4_dialogs(("1", "1", "1")),
            Screen("no roots", t4, tuple(w for w in words(expected.text("Tolvek4", "no solution"))
                                         if w not in shown4), after_keys=True),
            Keys(t4, keys=("space",)),
            *tolvek4_dialogs(("0", "5", "6")),
            Screen("the error report", "Tolvek4", report),
            Keys("Tolvek4", keys=("Return",)),
        ],
    }


FLOWS = _flows()


class Platform:
    """What run_flow() needs of a platform:
    wait_window(title) -> the time.monotonic() it was first seen, once shown;
    picture(title) -> Picture of the window's area as the display shows it;
    keys(title, typed, keys) -> types the text, then presses the keys (X
    keysym names), once the window has the keyboard;
    wait_gone(title) -> returns once no window has this title."""


class XPlatform(Platform):
    """A program whose windows an X server shows (Xvfb, or the one Wine draws
    on) through a driver's desktop and app, read from the root window's
    pixels; how keys reach a window is the driver's (keys())."""

    def __init__(self, desktop, app):
        self.desktop = desktop
        self.app = app

    def wait_window(self, title):
        self.app.wait_window(title)
        return time.monotonic()

    def wait_gone(self, title):
        self.app.wait_window_gone(title)

    def picture(self, title):
        w = self.app.wait_window(title)
        return x_picture(self.desktop._x, w.x, w.y, w.width, w.height)


def run_flow(program, platform, keep=None):
    """Walks the program's flow on the platform; fails at the first screen
    that does not show its words DELAY seconds after it appears (a window
    when first seen; a change when the keys before it are pressed and the
    window they went to is gone). Returns [(what, seconds from appearing to
    the picture, words read)]."""
    keep = keep if keep is not None else os.environ.get("TOLVEK_SCREENS_DIR")
    steps = FLOWS[program]
    judged = []
    changed = None
    for index, step in enumerate(steps):
        if isinstance(step, Keys):
            platform.keys(step.title, step.typed, step.keys)
            following = steps[index + 1] if index + 1 < len(steps) else None
            if "Return" in step.keys and step.title != getattr(following, "title", step.title):
                platform.wait_gone(step.title)
            changed = time.monotonic()
            continue
        shown = changed if step.after_keys else platform.wait_window(step.title)
        time.sleep(max(0.0, shown + DELAY - time.monotonic()))
        taken = time.monotonic() - shown
        picture = platform.picture(step.title)
        if keep:
            os.makedirs(keep, exist_ok=True)
            name = re.sub(r"\W+", "-", step.what).strip("-")
            picture.save_png(os.path.join(keep, f"{program}-{len(judged) + 1:02d}-{name}.png"))
        try:
            read = look(picture, step.words, f"{program}, {step.what}, {taken:.2f} s after it appeared")
        except ScreenError as error:
            kept = tempfile.mkdtemp(prefix="tolvek-screen-")
            picture.save_png(os.path.join(kept, "screen.png"))
            raise ScreenError(f"{error} (the picture: {kept}/screen.png)") from None
        judged.append((step.what, taken, read))
    return judged
