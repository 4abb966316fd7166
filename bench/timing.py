"""Timing the programs on a private X desktop, for the benchmarks (run.py,
wayland.py, wine.py).

A Timer follows the top-level windows made on its desktop's X server
(tests/support/windowwatch.py) and measures on it:
- startup(argv) starts a program and returns the time from just before the
  fork to the moment its first top-level window is mapped, and to the moment
  that window has been drawn: its picture on the screen is no longer of one
  colour. A window without a background shows the root (black with a desktop
  of black_root), and one with a plain background shows that colour, until
  the program draws into it. The X server's DAMAGE events say when to look
  again. Between the fork and the window there is the program alone: no
  wrapper, no log.
- peak_memory(argv, script) starts a program, does its main action with key
  presses, waits for the screen to settle and returns the peak resident set
  (VmHWM) of the process.

The desktop is anything with the environment of its programs (env) and its
display (display_name): an xdesktop.Desktop, or Wine's in wine.py; the steps
of peak_memory press keys, which takes a Desktop. close() ends the watcher,
not the desktop.
"""

import signal
import subprocess
import time

import windowwatch
import xdesktop
import xsession


def bench_desktop(accessibility):
    """A private desktop with a black root, so that a window that is not drawn
    yet shows one colour."""
    return xdesktop.Desktop(accessibility=accessibility, black_root=True)


class Timer(xsession.Closing):
    def __init__(self, desktop, of_pid=False, timeout=windowwatch.TIMEOUT, quiet=0.0):
        """of_pid: a program's window is the first of its own process mapped
        (under Wine, whose own processes map windows too), not the first
        mapped. quiet: after a program ends, the screen is let be quiet that
        long."""
        self.desktop = desktop
        self._of_pid = of_pid
        self._timeout = timeout
        self._quiet = quiet
        self._watch = windowwatch.WindowWatch(desktop.display_name)

    def close(self):
        self._watch.close()

    def launch(self, argv, env=None):
        """Starts a program as startup() measures it and returns (its Popen,
        time.perf_counter() just before the fork); env adds to the desktop's
        environment. Its output is discarded. Only the windows made from now
        on count."""
        self._watch.forget()
        started = time.perf_counter()
        proc = subprocess.Popen(argv, env=dict(self.desktop.env, **(env or {})), stdin=subprocess.DEVNULL,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                start_new_session=True, close_fds=True)
        return proc, started

    def end(self, proc):
        """Ends a launched program, with its group, at once and waits until the
        X server has destroyed its windows."""
        xsession.end_group(proc, first=signal.SIGKILL)
        self._watch.wait_gone(proc.pid, quiet=self._quiet)

    def _window(self, proc):
        return self._watch.next_window(proc, of_pid=self._of_pid, timeout=self._timeout)

    def startup(self, argv, env=None):
        """Seconds from the fork to the first window mapped, and to it drawn;
        env adds to the desktop's environment."""
        proc, started = self.launch(argv, env)
        try:
            window, mapped = self._window(proc)
            drawn = self._watch.wait_drawn(window, self._timeout)
        finally:
            self.end(proc)
        return mapped - started, drawn - started

    def peak_memory(self, argv, script, env=None):
        """Runs script, a list of steps, and returns the peak resident set in bytes:
        ("window",) waits for the next window to be mapped and drawn,
        ("empty window",) the same for a window that may stay of one colour,
        ("keys", name, ...) presses keys in the newest window,
        ("settle",) waits until nothing is drawn for a while."""
        proc, _ = self.launch(argv, env)
        window = None
        try:
            for step in script:
                if step[0] in ("window", "empty window"):
                    window, _ = self._window(proc)
                    self._watch.wait_drawn(window, self._timeout, uniform_ok=step[0] == "empty window")
                elif step[0] == "keys":
                    self.desktop.activate(window.id)
                    self.desktop.press(step[1:])
                elif step[0] == "settle":
                    self._watch.settle()
                else:
                    raise ValueError(f"unknown step {step!r}")
            if proc.poll() is not None:
                raise xdesktop.DesktopError(f"{argv[0]} ended with status {proc.returncode} during its main action")
            with open(f"/proc/{proc.pid}/status") as status:
                for line in status:
                    if line.startswith("VmHWM:"):
                        return int(line.split()[1]) * 1024
            raise xdesktop.DesktopError("no VmHWM in /proc/PID/status")
        finally:
            self.end(proc)
