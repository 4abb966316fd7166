"""A real screen reader as the judge of what a blind user hears: Orca on a
private desktop, speaking through speech-dispatcher and espeak-ng into ALSA's
null device, with what it speaks read from its debug log.

    with ScreenReader() as reader:
        app = reader.start(program)
        reader.wait_said("Tolvek 2")
        mark = reader.mark()
        reader.press("space")
        said = reader.wait_said("1   2   3", since=mark)

The desktop is an xdesktop.Desktop (xsession.py: Xvfb, a session bus, the
accessibility bus) that says a screen reader is on, with openbox as its
window manager, so that windows get the focus and are activated as on a
user's desktop. Orca runs with a settings folder of its own under the Tajik
locale (compiled into the session's folder when the system lacks it). Every
utterance is a line "SPEECH OUTPUT: '...'" of the debug log; a wait reads the
log as Orca writes it and fails with what Orca said instead.

Orca allows one Orca a user, found by the process name; this one runs under
another name and skips that check, since it has buses of its own and speaks
to nobody else. Run one at a time all the same (ctest's RESOURCE_LOCK): each
takes a few cores while it starts.

Needs the Debian packages orca, speech-dispatcher, speech-dispatcher-espeak-ng,
espeak-ng, openbox and locales.
"""

import os
import re
import signal
import subprocess
import time

from Xlib import X, XK
from Xlib.ext import xtest

import xdesktop
import xsession

ORCA = "/usr/bin/orca"
ORCA_PYTHON = "/usr/bin/python3"  # the Python Debian's Orca is installed for
LOCALE = "tg_TJ.UTF-8"
DEFAULT_TIMEOUT = 15.0

# One utterance: the text in quotes, then the voice ("{'established': ...}",
# after " voice=NAME" for another voice than the default); a key's name ends
# in the locking keys' state, most often empty.
_SPEECH = re.compile(r"SPEECH OUTPUT: '(.*?)'(?: voice=\S+)? ?\{", re.S)


class ScreenReaderError(xsession.SessionError):
    """Orca did not start, or did not say what a test awaits."""


def _locale_folder(tmp):
    """None when the system has the Tajik locale; otherwise a folder (for
    LOCPATH) with it compiled by localedef (Debian package locales)."""
    have = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    if any(name.lower().replace("-", "") == "tg_tj.utf8" for name in have):
        return None
    folder = os.path.join(tmp, "locale")
    os.makedirs(folder, exist_ok=True)
    localedef = xsession.tool("localedef", "locales")
    result = subprocess.run([localedef, "-i", "tg_TJ", "-f", "UTF-8", os.path.join(folder, LOCALE)],
                            capture_output=True, text=True)
    if not os.path.isdir(os.path.join(folder, LOCALE)):
        raise ScreenReaderError(f"localedef could not compile {LOCALE}: {result.stderr.strip()}")
    return folder


class ScreenReader(xsession.Closing):
    """Orca on a Desktop of its own. close() ends it all."""

    def __init__(self):
        self._orca = None
        self.desktop = xdesktop.Desktop(accessibility="screen reader", window_manager=True)
        self._start_or_close(self._start)

    @property
    def session(self):
        return self.desktop.session

    def _start(self):
        session = self.session
        tmp = session.tmp
        self.log_path = os.path.join(tmp, "orca.log")
        self._log = None
        self._text = ""

        config = session.env["XDG_CONFIG_HOME"]
        os.makedirs(os.path.join(config, "speech-dispatcher"), exist_ok=True)
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            # No sound server here: espeak-ng speaks into ALSA's null device.
            conf.write('AudioOutputMethod "alsa"\nAudioALSADevice "null"\n'
                       'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                       'DefaultModule espeak-ng\n')
        prefs = os.path.join(tmp, "orca-prefs")
        os.makedirs(prefs, exist_ok=True)

        env = {"LANG": LOCALE, "LC_ALL": LOCALE, "LANGUAGE": ""}
        folder = _locale_folder(tmp)
        if folder:
            env["LOCPATH"] = folder
        if not os.access(ORCA, os.X_OK):
            raise ScreenReaderError(f"{ORCA} not found; install the Debian package orca")
        self._orca = session.spawn(
            [ORCA_PYTHON, "-I", "-B", os.path.join(os.path.dirname(os.path.abspath(__file__)), "orcarun.py"),
             "-u", prefs,
             "--debug-file", self.log_path],
            env=env, log="orca.out")
        # Orca has started once it greets the user ("Screen reader on", in Tajik).
        self.wait_said(lambda text: True, since=0, timeout=30, what="Orca's first utterance")

    # --- programs and keys ------------------------------------------------

    def start(self, program, args=()):
        """Starts a program on the desktop (its accessibility bridge on)."""
        return self.desktop.start(program, args)

    def press(self, *names):
        """Presses keys by X keysym name, where the focus is."""
        self.desktop.press(names)

    def type(self, text):
        self.desktop.type(text)

    def press_holding(self, modifier, key, expected, since=None, what=None):
        """Presses `key` while `modifier` is held, as a user holds Control for
        Control+Left, and lets the modifier go once Orca has said `expected`
        (as wait_said); returns what it said. Orca takes the modifiers of the
        last key event as those of the key that moved the caret, so a chord
        let go at once would be read as the key alone."""
        x = self.desktop._x
        modifier_code, key_code = (x.keysym_to_keycode(XK.string_to_keysym(name)) for name in (modifier, key))
        mark = self.mark() if since is None else since
        xtest.fake_input(x, X.KeyPress, modifier_code)
        xtest.fake_input(x, X.KeyPress, key_code)
        xtest.fake_input(x, X.KeyRelease, key_code)
        x.sync()
        try:
            return self.wait_said(expected, since=mark, what=what)
        finally:
            xtest.fake_input(x, X.KeyRelease, modifier_code)
            x.sync()

    # --- what Orca said ---------------------------------------------------

    def _read(self):
        if self._log is None:
            try:
                self._log = open(self.log_path, encoding="utf-8", errors="replace")
            except FileNotFoundError:
                return
        self._text += self._log.read()

    def mark(self):
        """The log's position now: a wait since it sees only what comes after."""
        self._read()
        return len(self._text)

    def said(self, since=0):
        """Every utterance since the mark, in order."""
        self._read()
        return [m.group(1).strip() for m in _SPEECH.finditer(self._text, since)]

    def wait_said(self, expected, since=0, timeout=DEFAULT_TIMEOUT, what=None):
        """Waits for an utterance since the mark that contains `expected` (or
        for which expected(utterance) is true); returns the utterances up to
        and including it."""
        match = expected if callable(expected) else (lambda text: expected in text)
        what = what or f"Orca to say {expected!r}"
        deadline = time.monotonic() + timeout
        while True:
            said = self.said(since)
            for index, text in enumerate(said):
                if match(text):
                    return said[:index + 1]
            if self._orca is not None and self._orca.poll() is not None:
                raise ScreenReaderError(f"expected {what}; Orca ended with status {self._orca.returncode}: "
                                        f"{self.session.log_tail('orca.out')}")
            if time.monotonic() >= deadline:
                raise ScreenReaderError(f"expected {what} within {timeout:g} s; it said: {said}")
            time.sleep(0.05)

    def quiet(self, since, seconds=1.0):
        """The utterances since the mark once Orca has said nothing for `seconds`."""
        count = -1
        settled = time.monotonic()
        while time.monotonic() - settled < seconds:
            said = self.said(since)
            if len(said) != count:
                count = len(said)
                settled = time.monotonic()
            time.sleep(0.05)
        return self.said(since)

    # --- end --------------------------------------------------------------

    def close(self):
        if self._orca is not None:
            xsession.end_group(self._orca, first=signal.SIGKILL)  # Orca ignores TERM
        if self._log is not None:
            self._log.close()
        self.desktop.close()
