"""Runs a program on a private X server and exits with its status: for the
C++ tests that need a real X server, so that clicks, keys and close requests
take the window system's path into Qt. ctest runs them through this
(tolvek_add_test(... DISPLAY x11), cmake/TolvekTest.cmake).

usage: xrun.py PROGRAM [ARGS...]

A PROGRAM.exe runs under Wine on Qt's windows platform, on the desktop of
the Windows tests (tests/windows/wine.py).

The server is Xvfb alone, from xsession.py beside this file. The program gets
this process's environment with DISPLAY set to it, Qt's xcb platform and no
Wayland display, and writes to this process's output. It dies with this
process, and whatever it leaves is ended with the session.
"""

import os
import signal
import sys

import xsession

WINDOWS_TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "windows")


def _on_signal(signum, _frame):
    raise SystemExit(128 + signum)


def run_under_wine(command):
    """Runs a Windows program on Qt's windows platform on the Windows tests'
    desktop (tests/windows/wine.py: Xvfb, openbox and a Wine prefix of its
    own), prints its output and returns its status."""
    sys.path.insert(0, WINDOWS_TESTS)
    import wine
    with wine.WineDesktop() as desktop:
        app = desktop.start(command[0], command[1:], env={"QT_QPA_PLATFORM": "windows"})
        code = app.wait_exit(timeout=150)
        print(app.output(lines=100000))
    return code


def main():
    if len(sys.argv) < 2:
        raise SystemExit(f"usage: {sys.argv[0]} PROGRAM [ARGS...]")
    for signum in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        signal.signal(signum, _on_signal)  # unwinds, so that the session is closed
    if sys.argv[1].lower().endswith(".exe"):
        code = run_under_wine(sys.argv[1:])
    else:
        with xsession.XSession(buses=False) as session:
            env = {name: value for name, value in os.environ.items()
                   if name not in ("WAYLAND_DISPLAY", xsession.MARKER)}
            env.update(DISPLAY=session.display_name, QT_QPA_PLATFORM="xcb")
            proc = session.spawn(sys.argv[1:], env, log=xsession.INHERIT)
            code = proc.wait()
    if code < 0:
        print(f"xrun: {sys.argv[1]} ended by signal {-code} ({signal.strsignal(-code)})", file=sys.stderr)
        return 128 - code
    return code


if __name__ == "__main__":
    sys.exit(main())
