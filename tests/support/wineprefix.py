"""The Wine prefix that cmake/windows/wine-run prepares, as the Windows tests
and benchmarks find and copy it. wine-run alone knows where the prefix is
(WINEPREFIX, or its default in the cache): prepare() asks it.

Each test desktop runs its programs in a copy of its own, so that tests run
in parallel: Wine keeps one wineserver, desktop process and clipboard manager
per prefix, on the display of whoever started it first. copy() makes one:
Wine's own files (drive_c/windows, about 700 MB, which Wine only reads while
the prefix is up to date) as hard links, the registry and the rest as copies.
"""

import fcntl
import os
import shutil
import subprocess

import xsession

WINE_RUN = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake",
                                         "windows", "wine-run"))
LOADER = "/usr/lib/wine/wine64"  # Debian's wine64: the loader itself, as wine-run sets WINELOADER


class PrefixError(xsession.SessionError):
    """wine-run could not prepare the prefix."""


def cache():
    """The folder of Tolvek's caches: wine-run's lock, helper and fonts are there."""
    base = os.environ.get("XDG_CACHE_HOME") or os.path.join(os.path.expanduser("~"), ".cache")
    return os.path.join(base, "tolvek")


def prepare(prefix=None):
    """Makes the prefix if missing and returns its path: wine-run's
    (WINEPREFIX, or its default), or the one given."""
    env = dict(os.environ, WINEPREFIX=prefix) if prefix else None
    done = subprocess.run([WINE_RUN, "--prepare"], env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if done.returncode != 0:
        raise PrefixError(f"wine-run --prepare failed with status {done.returncode}: "
                          f"{(done.stdout + done.stderr).decode(errors='replace')}")
    return done.stdout.decode().strip().splitlines()[-1]


def _up_to_date(prefix):
    """Whether Wine will leave the prefix's own files as they are: its
    .update-timestamp holds the modification time of the installed wine.inf,
    else the first program started updates drive_c/windows in place."""
    try:
        with open(os.path.join(prefix, ".update-timestamp")) as f:
            stamp = f.read().split()[0]
    except (OSError, IndexError):
        return False
    for data in ("/usr/share/wine", "/usr/lib/wine", "/usr/local/share/wine"):
        try:
            return stamp == str(int(os.stat(os.path.join(data, "wine.inf")).st_mtime))
        except OSError:
            continue
    return False


def copy(base, target):
    """Copies the prefix base to target (which must not exist): hard links for
    Wine's own files under drive_c/windows while the prefix is up to date and
    on the same file system, copies for everything else. Symbolic links (the
    drive letters in dosdevices) stay links."""
    windows = os.path.join(base, "drive_c", "windows") + os.sep
    may_link = _up_to_date(base)

    def link_or_copy(src, dst):
        nonlocal may_link
        if may_link and src.startswith(windows) and not src.lower().endswith(".ini"):
            try:
                os.link(src, dst)
                return dst
            except OSError:
                may_link = False  # another file system
        return shutil.copy2(src, dst)

    # wine-run makes the base prefix under this lock.
    with open(os.path.join(cache(), "wine-run.lock"), "a") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        shutil.copytree(base, target, symlinks=True, copy_function=link_or_copy)
    return target
