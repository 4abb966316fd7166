"""Runs Debian's Orca (/usr/bin/orca) with the arguments given, for
screenreader.py: its debug log written line by line (Orca writes it
block-buffered, so it would stay empty while Orca runs), under a name other
than "orca" and without the check for another Orca of the same user, since
this one has a desktop and buses of its own.

usage: orcarun.py ORCA-ARGUMENTS... --debug-file LOG
"""

import builtins
import sys

ORCA = "/usr/bin/orca"


def _run_orca(argv):
    log = argv[argv.index("--debug-file") + 1]
    real_open = builtins.open

    def line_buffered(file, mode="r", *args, **kwargs):
        if file == log:
            return real_open(file, mode, buffering=1, encoding="utf-8")
        return real_open(file, mode, *args, **kwargs)

    with real_open(ORCA, encoding="utf-8") as source:
        code = compile(source.read(), ORCA, "exec")
    launcher = {"__name__": "orca_launcher", "__file__": ORCA, "__builtins__": builtins}
    exec(code, launcher)
    launcher["open"] = line_buffered
    launcher["otherOrcas"] = lambda: []
    launcher["setProcessName"] = lambda name: False
    sys.argv = [ORCA] + argv
    return launcher["main"]()


if __name__ == "__main__":
    if "--debug-file" not in sys.argv[1:-1]:
        raise SystemExit(f"usage: {sys.argv[0]} ORCA-ARGUMENTS... --debug-file LOG")
    sys.exit(_run_orca(sys.argv[1:]))
