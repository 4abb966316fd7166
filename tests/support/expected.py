"""What the programs show, kept once in expected.json, which the C++ tests
read too (expected.h). In rows and lines each · stands for one blank; sizes
are client areas in pixels at scale 1."""

import json
import os

with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "expected.json"), encoding="utf-8") as _f:
    _DATA = json.load(_f)

PROGRAMS = _DATA["programs"]
# The programs' desktop entries are named PREFIX.TolvekN.desktop.
DESKTOP_ID_PREFIX = _DATA["desktop id prefix"]
INPUT_DIALOG_BUTTONS = list(_DATA["input dialog buttons"])
# A text field's context menu, in order, with the marks of its mnemonics (&).
TEXT_FIELD_MENU = list(_DATA["text field menu"])
REPORTS = dict(_DATA["reports"])


def blanks(text):
    """The text with each · as the blank it stands for."""
    return text.replace("·", " ")


def title(program):
    return PROGRAMS[program]["title"]


def client(program):
    """(width, height) of the program's window's client area at scale 1."""
    return tuple(PROGRAMS[program]["client"])


def first_window(program):
    """The title of the first window the program shows: that of its first
    input dialog if it opens its dialogs at start, else its window's."""
    if PROGRAMS[program].get("dialogs at start"):
        return dialogs(program)[0][0]
    return title(program)


def dialogs(program):
    """(title, prompt) of each input dialog the program opens, in order."""
    return [(d["title"], d["prompt"]) for d in PROGRAMS[program].get("dialogs", [])]


def texts(program, key):
    """A list of texts of the program (rows, lines), blanks restored."""
    return [blanks(t) for t in PROGRAMS[program][key]]


def text(program, key, name=None):
    """One text of the program: text("Tolvek4", "no solution"),
    text("Tolvek2", "buttons", "Command2")."""
    value = PROGRAMS[program][key]
    return value[name] if name is not None else value


def action_name(action):
    """The Tajik name a button's action is listed and carried out by, by Qt's
    name for it: action_name("Press")."""
    return _DATA["actions"][action]["name"]


def action_description(action):
    """What a button's action does, as a screen reader reads it."""
    return _DATA["actions"][action]["description"]
