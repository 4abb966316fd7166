"""Runs bench_list_reader (Tolvek2's list with a screen reader) on a private
X session with an accessibility bus, the programs' bridge on, and prints what
it prints.

usage: list_reader.py BENCH_LIST_READER [PRESSES]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "support"))
import xdesktop  # noqa: E402
import xsession  # noqa: E402


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    with xdesktop.Desktop(accessibility="screen reader") as d:
        proc = d.session.spawn(sys.argv[1:], {"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"},
                               log=xsession.INHERIT)
        return proc.wait()


if __name__ == "__main__":
    sys.exit(main())
