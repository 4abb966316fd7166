"""The Windows installer and zip under Wine, each case in a Wine prefix of its
own (a copy of the one cmake/windows/wine-run prepares) on a private Xvfb
display with openbox.

usage: test_installer.py all-users | current-user | folder-all-users |
                         folder-current-user | two-copies | running | pages | zip

The environment gives what was built: TOLVEK_INSTALLER, TOLVEK_ZIP,
TOLVEK_BUILD_DIR (programs.txt) and TOLVEK_SOURCE_DIR (packaging/entries.cmake,
the programs' names; tests/support/expected.json, their first windows).
TOLVEK_SCREENSHOTS, when set, is a folder for the pictures of the pages.
"""

import glob
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile

SOURCE = os.environ["TOLVEK_SOURCE_DIR"]
sys.path.insert(0, os.path.join(SOURCE, "tests", "support"))
import wineprefix  # noqa: E402
import xsession  # noqa: E402

INSTALLER = os.environ.get("TOLVEK_INSTALLER", "")
ZIP = os.environ.get("TOLVEK_ZIP", "")
BUILD = os.environ["TOLVEK_BUILD_DIR"]
SCREENSHOTS = os.environ.get("TOLVEK_SCREENSHOTS")
# Debian's 64-bit loader itself: /usr/bin/wine runs the 32-bit one once
# wine32 is installed, and that one cannot start a prefix made without it.
WINE = wineprefix.LOADER
# Where the programs run, as the read-me of the zip and of an install say it.
REACH = "Барномаҳо дар Windows 10-и 64-битӣ, версияи 1703 ё навтар, ва дар Windows 11 кор мекунанд"
TIMEOUT = float(os.environ.get("TOLVEK_TIMEOUT", "60"))

with open(os.path.join(BUILD, "programs.txt"), encoding="utf-8") as f:
    PROGRAMS = f.read().split()


def read_entries():
    """Each program's Start-menu name and description, as the desktop entries have them."""
    with open(os.path.join(SOURCE, "packaging", "entries.cmake"), encoding="utf-8") as f:
        found = re.findall(r'set\(entry_(\w+)_(name|comment) "([^"]*)"\)', f.read())
    entries = {}
    for program, field, value in found:
        entries.setdefault(program, {})[field] = value
    return entries


ENTRIES = read_entries()


def first_window_titles():
    with open(os.path.join(SOURCE, "tests", "support", "expected.json"), encoding="utf-8") as f:
        programs = json.load(f)["programs"]
    titles = {}
    for program in PROGRAMS:
        about = programs[program]
        titles[program] = about["dialogs"][0]["title"] if about.get("dialogs at start") else about["title"]
    return titles


def read_lnk(path):
    """The target, the working folder and the description of a shell link
    (the .lnk format: header, item list, LinkInfo, then counted strings)."""
    data = open(path, "rb").read()
    flags = struct.unpack_from("<I", data, 0x14)[0]
    pos = 0x4C
    if flags & 0x01:  # HasLinkTargetIDList
        pos += 2 + struct.unpack_from("<H", data, pos)[0]
    target = None
    if flags & 0x02:  # HasLinkInfo
        size, header, info_flags, _volume, base = struct.unpack_from("<5I", data, pos)
        if info_flags & 1:
            if header >= 0x24:
                unicode_base = struct.unpack_from("<I", data, pos + 0x1C)[0]
                end = data.index(b"\0\0", pos + unicode_base)
                end += (end - pos - unicode_base) % 2
                target = data[pos + unicode_base:end].decode("utf-16-le")
            else:
                end = data.index(b"\0", pos + base)
                target = data[pos + base:end].decode("cp1252")
        pos += size
    strings = {}
    for bit, name in ((0x04, "description"), (0x08, "relative"), (0x10, "folder"),
                      (0x20, "arguments"), (0x40, "icon")):
        if flags & bit:
            count = struct.unpack_from("<H", data, pos)[0]
            pos += 2
            if flags & 0x80:  # IsUnicode
                # Wine counts the terminating NUL too
                strings[name] = data[pos:pos + 2 * count].decode("utf-16-le").rstrip("\0")
                pos += 2 * count
            else:
                strings[name] = data[pos:pos + count].decode("cp1252")
                pos += count
    return target, strings


def read_reg_key(hive_file, key):
    """The values of one key of a Wine registry file, or None without it."""
    wanted = "[" + key.replace("\\", "\\\\") + "]"
    values = None
    with open(hive_file, encoding="utf-8", errors="replace") as f:
        for line in f:
            line = line.rstrip("\n")
            if values is None:
                if line.split(" ")[0] == wanted:
                    values = {}
                continue
            if not line:
                break
            m = re.match(r'^"((?:[^"\\]|\\.)*)"=(.*)$', line)
            if not m:
                continue
            name, raw = m.group(1), m.group(2)
            if raw.startswith("dword:"):
                values[name] = int(raw[6:], 16)
            elif raw.startswith('"'):
                text = raw[1:-1]
                text = re.sub(r"\\x([0-9a-fA-F]{1,4})", lambda g: chr(int(g.group(1), 16)), text)
                values[name] = re.sub(r"\\(.)", r"\1", text)
            else:
                values[name] = raw
    return values


def settings_key(hive_file):
    """The system's own Software\\...\\Windows\\CurrentVersion key of a
    Wine registry file: the one that holds ProgramFilesDir (system.reg). "Apps
    and features" reads its entries from Uninstall below it, in either hive."""
    key = None
    with open(hive_file, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("["):
                key = line[1:line.index("]")].replace("\\\\", "\\")
            elif line.startswith('"ProgramFilesDir"=') and re.fullmatch(r"Software\\[^\\]+\\Windows\\CurrentVersion", key or ""):
                return key
    raise AssertionError(f"no key with ProgramFilesDir in {hive_file}")


def start_menu_programs(base):
    """The Programs folder of the Start menu kept under base (ProgramData for
    all users, AppData\\Roaming for one), as a fresh prefix has it."""
    found = glob.glob(os.path.join(base, "*", "Windows", "Start Menu", "Programs"))
    if len(found) != 1:
        raise AssertionError(f"expected one Start menu under {base}; found {found}")
    return found[0]


def reg_keys_naming(hive_file, word):
    with open(hive_file, encoding="utf-8", errors="replace") as f:
        return [line.split("]")[0] for line in f if line.startswith("[") and word in line]


class WineCase(unittest.TestCase):
    """A fresh prefix and display for each test."""

    def setUp(self):
        prepared = wineprefix.prepare()
        self.tmp = tempfile.mkdtemp(prefix="tolvek-installer-")
        self.addCleanup(shutil.rmtree, self.tmp, ignore_errors=True)
        self.prefix = os.path.join(self.tmp, "prefix")
        started = time.monotonic()
        shutil.copytree(prepared, self.prefix, symlinks=True,
                        ignore=shutil.ignore_patterns("wineserver"))
        self.copy_seconds = time.monotonic() - started
        self.session = xsession.XSession(width=1024, height=768, buses=False, window_manager=True)
        self.addCleanup(self.session.close)
        overrides = os.environ.get("WINEDLLOVERRIDES", "")
        # Wine's menu builder off: nothing installed here reaches the Linux user's menus.
        overrides = ";".join(filter(None, [overrides, "winemenubuilder.exe=d"]))
        # Where Wine's menu builder would write the Linux menus, were it on.
        self.menus = [os.path.join(self.tmp, "data"), os.path.join(self.tmp, "config")]
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", WINELOADER=WINE,
                        WINEDLLOVERRIDES=overrides, DISPLAY=self.session.display_name,
                        LC_ALL="C.UTF-8", XDG_DATA_HOME=self.menus[0], XDG_CONFIG_HOME=self.menus[1])
        self.env.pop("WAYLAND_DISPLAY", None)
        self.addCleanup(self.wine_stop)
        self.drive = os.path.join(self.prefix, "drive_c")
        self.user = os.environ.get("USER") or "root"

    def wine_stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=self.env, stderr=subprocess.DEVNULL)

    def wine(self, *args, wait=True):
        """Runs a Windows program to its end and returns it with its output; with
        wait, until every program of the prefix has ended too."""
        proc = subprocess.run([WINE, *args], env=self.env, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, timeout=TIMEOUT)
        if wait:
            subprocess.run(["wineserver", "-w"], env=self.env, timeout=TIMEOUT)
        return proc

    def wine_start(self, *args, cwd=None):
        """Starts a Windows program and leaves it running (its output would
        keep a pipe open)."""
        subprocess.Popen([WINE, *args], env=self.env, cwd=cwd, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL)

    def wait_window(self, title, timeout=TIMEOUT, pattern=None):
        """The X11 id of a visible window titled title (or matching the regular expression pattern)."""
        deadline = time.monotonic() + timeout
        pattern = pattern or "^" + re.escape(title) + "$"
        while time.monotonic() < deadline:
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", pattern],
                                   env=self.env, stdout=subprocess.PIPE, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.2)
        self.fail(f"no window titled {title!r} within {timeout} s")

    def files_under(self, root):
        found = set()
        for folder, dirs, files in os.walk(root):
            for name in dirs + files:
                found.add(os.path.relpath(os.path.join(folder, name), root))
        return found

    def places(self, mode, folder_win=None):
        """Where an install of the mode (AllUsers, CurrentUser) goes: its
        folder (as Windows and Linux name it, the mode's default unless
        folder_win is given), Start-menu folder, hive and the other hive."""
        system, user = os.path.join(self.prefix, "system.reg"), os.path.join(self.prefix, "user.reg")
        if mode == "AllUsers":
            default = "C:\\Program Files\\Tolvek"
            menus = os.path.join(self.drive, "ProgramData")
            hive, other_hive = system, user
        else:
            default = f"C:\\users\\{self.user}\\AppData\\Local\\Programs\\Tolvek"
            menus = os.path.join(self.drive, "users", self.user, "AppData", "Roaming")
            hive, other_hive = user, system
        folder_win = folder_win or default
        folder = os.path.join(self.drive, *folder_win[3:].split("\\"))
        return dict(folder_win=folder_win, folder=folder,
                    start_menu=os.path.join(start_menu_programs(menus), "Tolvek"),
                    hive=hive, other_hive=other_hive, mode=mode)

    def uninstall_key(self):
        return settings_key(os.path.join(self.prefix, "system.reg")) + "\\Uninstall\\Tolvek"

    def copy_state(self, place):
        """What makes up an installed copy: its files, its shortcuts and its entry."""
        return (self.files_under(place["folder"]), sorted(os.listdir(place["start_menu"])),
                read_reg_key(place["hive"], self.uninstall_key()))

    def texts_exe(self):
        """window-texts.exe, built once for the test."""
        exe = os.path.join(self.tmp, "window-texts.exe")
        if not os.path.exists(exe):
            subprocess.run(["x86_64-w64-mingw32-gcc-posix", "-municode", "-std=c11", "-O2", "-s",
                            "-static", "-o", exe,
                            os.path.join(os.path.dirname(os.path.abspath(__file__)), "window-texts.c")],
                           check=True)
        return exe

    def read_texts(self, title, settle=None):
        """The visible texts of the window whose title begins with title: (class, text) pairs,
        read when two readings in a row agree (and contain settle, if given)."""
        deadline = time.monotonic() + TIMEOUT
        last = None
        while time.monotonic() < deadline:
            proc = self.wine(self.texts_exe(), title, wait=False)
            texts = [tuple(line.split("\t", 1)) for line in
                     proc.stdout.decode("utf-8").replace("\r", "").splitlines() if "\t" in line]
            if proc.returncode == 0 and texts == last and (settle is None
                                                          or any(settle in t for _, t in texts)):
                return texts
            last = texts
            time.sleep(0.3)
        self.fail(f"the window {title!r} did not settle; last read: {last}")

    def wait_windows_process_gone(self, word, timeout=TIMEOUT):
        """Waits until no process of this prefix has word in its command line
        (a Windows process's is its .exe's Windows path)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if not any(word in command for command in self.prefix_processes()):
                return
            time.sleep(0.2)
        self.fail(f"a process with {word!r} still runs after {timeout} s")

    def prefix_processes(self):
        found = []
        mine = f"WINEPREFIX={self.prefix}".encode()
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    if mine not in f.read().split(b"\0"):
                        continue
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    found.append(f.read().replace(b"\0", b" ").decode(errors="replace"))
            except OSError:
                continue
        return found


class InstallCase(WineCase):
    """A silent install, its results, the programs started from their
    shortcuts, and the silent uninstall from "Apps and features"."""

    def check_install(self, args, folder_win, folder, start_menu, hive, other_hive, mode):
        self.KEY = self.uninstall_key()
        before = self.files_under(self.drive)
        started = time.monotonic()
        proc = self.wine(INSTALLER, *args)
        install_seconds = time.monotonic() - started
        self.assertEqual(proc.returncode, 0, proc.stderr.decode(errors="replace")[-2000:])

        with self.subTest("files"):
            expected = {f"{p}.exe" for p in PROGRAMS} | {"icons"} | {f"icons/{p}.ico" for p in PROGRAMS}
            expected |= {"Иҷозатнома.txt", "Хонед.txt", "uninstall.exe"}
            self.assertEqual(self.files_under(folder), expected)
            for program in PROGRAMS:
                with open(os.path.join(folder, f"{program}.exe"), "rb") as a, \
                     open(os.path.join(BUILD, "bin", f"{program}.exe"), "rb") as b:
                    self.assertTrue(a.read() == b.read(), f"{program}.exe differs from the build's")
            with open(os.path.join(folder, "Иҷозатнома.txt"), "rb") as a, \
                 open(os.path.join(SOURCE, "LICENSE"), "rb") as b:
                self.assertEqual(a.read(), b.read())
            with open(os.path.join(folder, "Хонед.txt"), encoding="utf-8-sig") as f:
                readme = " ".join(f.read().split())
            self.assertIn(REACH, readme)
            for program in PROGRAMS:
                self.assertIn(f"{program}.exe — {ENTRIES[program]['name']}", readme)

        with self.subTest("no Linux menus"):
            written = [p for base in self.menus for p in self.files_under(base)]
            self.assertEqual(written, [])

        with self.subTest("shortcuts"):
            names = {ENTRIES[p]["name"] + ".lnk": p for p in PROGRAMS}
            self.assertEqual(set(os.listdir(start_menu)), set(names))
            # Wine writes a link's path in the ANSI code page alone (Windows
            # resolves it from the link's item list, which Wine writes whole):
            # a letter that code page lacks is a question mark there.
            ansi_folder = folder_win.encode("cp1252", "replace").decode("cp1252")
            for link, program in names.items():
                target, strings = read_lnk(os.path.join(start_menu, link))
                self.assertEqual(target, f"{ansi_folder}\\{program}.exe", link)
                self.assertEqual(strings.get("icon"), f"{folder_win}\\{program}.exe", link)
                self.assertEqual(strings.get("description"), ENTRIES[program]["comment"], link)
                self.assertEqual(strings.get("folder"), folder_win, link)

        with self.subTest("uninstall entry"):
            values = read_reg_key(hive, self.KEY)
            self.assertIsNotNone(values, f"no {self.KEY} in {os.path.basename(hive)}")
            uninstaller = f'"{folder_win}\\uninstall.exe"'
            size = sum(os.path.getsize(os.path.join(folder, p)) for p in self.files_under(folder)
                       if os.path.isfile(os.path.join(folder, p)))
            self.assertEqual({k: v for k, v in values.items() if k != "EstimatedSize"}, {
                "DisplayName": "Tolvek", "DisplayVersion": "1.00", "Publisher": "Tolvek",
                "DisplayIcon": f"{folder_win}\\uninstall.exe,0", "InstallLocation": folder_win,
                "UninstallString": f"{uninstaller} /{mode}",
                "QuietUninstallString": f"{uninstaller} /{mode} /S",
                "NoModify": 1, "NoRepair": 1})
            # In KB, as the installer counted it: the files it wrote, within a KB each.
            self.assertLessEqual(abs(values["EstimatedSize"] * 1024 - size), 1024 * len(expected))
            self.assertIsNone(read_reg_key(other_hive, self.KEY), "registered in the other hive too")

        uninstall_seconds = float("nan")
        titles = first_window_titles()
        for link, program in names.items():
            with self.subTest("starts", program=program):
                if ansi_folder == folder_win:
                    self.wine_start("start", "/unix", os.path.join(start_menu, link))
                else:  # Wine's start cannot follow such a link: the program the link names
                    self.wine_start(f"{folder_win}\\{program}.exe")
                self.wait_window(titles[program])
                self.wine_stop()

        with self.subTest("uninstall"):
            command = read_reg_key(hive, self.KEY)["QuietUninstallString"]
            exe, rest = re.match(r'^"([^"]+)"\s*(.*)$', command).groups()
            started = time.monotonic()
            proc = self.wine(exe, *rest.split())
            uninstall_seconds = time.monotonic() - started
            self.assertEqual(proc.returncode, 0)
            self.assertFalse(os.path.exists(folder), f"left: {sorted(self.files_under(folder))}"
                             if os.path.exists(folder) else "")
            self.assertFalse(os.path.exists(start_menu))
            for reg in (hive, other_hive):
                self.assertEqual(reg_keys_naming(reg, "Tolvek"), [], os.path.basename(reg))
            # Nothing anywhere else on C: either; the uninstaller's copy of itself
            # in the temporary folder is Windows' to delete (at the next restart).
            left = {p for p in self.files_under(self.drive) - before
                    if not re.search(r"[\\/]Temp[\\/]", p) and not p.endswith("/Temp")}
            self.assertEqual(sorted(left), [])
        print(f"prefix copied in {self.copy_seconds:.2f} s, installed in {install_seconds:.1f} s, "
              f"uninstalled in {uninstall_seconds:.1f} s", file=sys.stderr)

    def test_all_users(self):
        """/S alone, with the administrator's rights Wine gives: Program Files,
        the common Start menu, HKLM."""
        self.check_install(["/S"], **self.places("AllUsers"))

    def test_current_user(self):
        """/S /CurrentUser: %LOCALAPPDATA%\\Programs, her own Start menu, HKCU."""
        self.check_install(["/S", "/CurrentUser"], **self.places("CurrentUser"))
        self.assertFalse(os.path.exists(self.places("AllUsers")["folder"]))

    # A folder of the user's choice, with blanks and Tajik letters, inside one
    # of hers that the uninstaller must leave.
    FOLDER = "C:\\Мои барномаҳо\\Толвек ғ 1"

    def check_folder(self, mode, args):
        place = self.places(mode, self.FOLDER)
        parent = os.path.dirname(place["folder"])
        os.makedirs(parent)
        # As typed at a command prompt: /D= last, its blanks unquoted (Wine
        # joins the words with one blank each, and quotes a word with blanks).
        self.check_install(["/S", *args, *("/D=" + self.FOLDER).split(" ")], **place)
        self.assertTrue(os.path.isdir(parent), "the user's own folder went too")
        for other in ("AllUsers", "CurrentUser"):
            self.assertFalse(os.path.exists(self.places(other)["folder"]), other)

    def test_folder_all_users(self):
        self.check_folder("AllUsers", [])

    def test_folder_current_user(self):
        self.check_folder("CurrentUser", ["/CurrentUser"])


class CopiesCase(WineCase):
    """Uninstallers among several copies, and with a program running."""

    def test_two_copies(self):
        """An all-users and a per-user copy: each one's uninstaller, run without
        a mode switch (a double-click, or its folder's uninstall.exe /S),
        removes its own copy alone."""
        everyone, mine = self.places("AllUsers"), self.places("CurrentUser")
        self.assertEqual(self.wine(INSTALLER, "/S").returncode, 0)
        self.assertEqual(self.wine(INSTALLER, "/S", "/CurrentUser").returncode, 0)
        for first, second in ((mine, everyone), (everyone, None)):
            kept = self.copy_state(second) if second else None
            with self.subTest(uninstalled=first["mode"]):
                proc = self.wine(first["folder_win"] + "\\uninstall.exe", "/S")
                self.assertEqual(proc.returncode, 0)
                self.assertFalse(os.path.exists(first["folder"]))
                self.assertFalse(os.path.exists(first["start_menu"]))
                self.assertIsNone(read_reg_key(first["hive"], self.uninstall_key()))
                if second:
                    self.assertEqual(self.copy_state(second), kept, f"the {second['mode']} copy changed")

    def test_running(self):
        """While Tolvek2.exe of the copy runs, its uninstaller removes nothing and
        says so with a status other than 0: waited for (_?=, which runs it in
        place) and as "Apps and features" starts it (its copy in the temporary
        folder does the work). Once the program has ended, it removes the copy."""
        place = self.places("AllUsers")
        self.assertEqual(self.wine(INSTALLER, "/S").returncode, 0)
        self.wine_start(place["folder_win"] + "\\Tolvek2.exe")
        self.wait_window(first_window_titles()["Tolvek2"])
        kept = self.copy_state(place)
        uninstaller = place["folder_win"] + "\\uninstall.exe"
        # _?= last, its blanks unquoted, as /D='s.
        in_place = f"_?={place['folder_win']}".split(" ")
        for how, args in (("in place", in_place), ("as started", [])):
            with self.subTest(how=how):
                proc = self.wine(uninstaller, "/AllUsers", "/S", *args, wait=False)
                if args:
                    self.assertNotEqual(proc.returncode, 0)
                self.wait_windows_process_gone("~nsu")
                self.assertEqual(self.copy_state(place), kept)
        # Shown without /S: the message, in Tajik, naming the program.
        self.wine_start(uninstaller, *in_place)
        texts = self.read_texts("Тоза кардани Tolvek", settle="кор карда истодааст")
        self.assertIn(("Static", f"«{ENTRIES['Tolvek2']['name']}» ҳоло кор карда истодааст. Онро пӯшед "
                                 "ва тоза кардани Tolvek-ро аз нав оғоз кунед."), texts)
        self.wine_stop()
        self.assertEqual(self.copy_state(place), kept)
        proc = self.wine(uninstaller, "/S")
        self.assertEqual(proc.returncode, 0)
        self.assertFalse(os.path.exists(place["folder"]))


# Latin words a Tajik page may show: the product's and the programs' names.
ALLOWED_LATIN = {"Tolvek", "OK", *PROGRAMS}


class PagesCase(WineCase):
    """The installer's and the uninstaller's pages, walked with Return (each
    page's default button), read through their Win32 window texts."""

    def check_tajik(self, page, texts):
        # A text beginning with U+FFFF is a picture's resource number, not a text.
        shown = [(cls, text) for cls, text in texts if text.strip() and not text.startswith("\uffff")]
        self.assertTrue(any(re.search("[а-яА-ЯҷҳӣӯқғҶҲӢӮҚҒ]", t) for _, t in shown), page)
        for cls, text in shown:
            if cls == "Edit":
                continue  # a folder's path, Windows' own names
            latin = set(re.findall(r"[A-Za-z]+", text)) - ALLOWED_LATIN
            self.assertEqual(latin, set(), f"{page}: {cls} {text!r}")

    def screenshot(self, window, name):
        if not SCREENSHOTS:
            return
        os.makedirs(SCREENSHOTS, exist_ok=True)
        xwd = subprocess.run(["xwd", "-silent", "-frame", "-id", window], env=self.env,
                             stdout=subprocess.PIPE, check=True).stdout
        subprocess.run(["convert", "xwd:-", "-strip", os.path.join(SCREENSHOTS, name)],
                       input=xwd, check=True)

    def press_return(self, window):
        subprocess.run(["xdotool", "windowactivate", "--sync", window, "key", "Return"],
                       env=self.env, check=True)

    def test_pages(self):
        setup = "Насби Tolvek"
        remove = "Тоза кардани Tolvek"
        # Each page: the window, a text it must show once it is ready, its picture.
        walk = [
            (setup, "Интихоби корбарон", "installer-1-users.png"),
            (setup, "Ҷузвдони ҳадаф", "installer-2-folder.png"),
            (setup, "Насб ба анҷом расид", "installer-3-installed.png"),
            (setup, "Насби Tolvek ба анҷом расид", "installer-4-finish.png"),
            (remove, "Тоза кардани Tolvek", "uninstaller-1-confirm.png"),
            (remove, "Тозакунӣ ба анҷом расид", "uninstaller-2-removed.png"),
        ]
        self.wine_start(INSTALLER)
        folder = os.path.join(self.drive, "Program Files", "Tolvek")
        for title, settle, picture in walk:
            page = picture[:-4]
            with self.subTest(page=page):
                if title == remove and picture.endswith("confirm.png"):
                    subprocess.run(["wineserver", "-w"], env=self.env, timeout=TIMEOUT)
                    self.assertTrue(os.path.exists(os.path.join(folder, "uninstall.exe")))
                    self.wine_start("C:\\Program Files\\Tolvek\\uninstall.exe")
                # The page's caption follows the window's: "Насби Tolvek: Ҷузвдони насб".
                window = self.wait_window(title, pattern="^" + re.escape(title) + "( |: .+)?$")
                try:
                    texts = self.read_texts(title, settle)
                    self.screenshot(window, picture)
                    self.check_tajik(page, texts)
                finally:
                    self.press_return(window)  # on to the next page, which is checked too
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=TIMEOUT)
        self.assertFalse(os.path.exists(folder))


class ZipCase(WineCase):
    """The zip's programs, unpacked into a folder whose path has Cyrillic
    letters and blanks, each start and show their first window."""

    def test_zip(self):
        with zipfile.ZipFile(ZIP) as archive:
            names = archive.namelist()
            folder = names[0]
            self.assertEqual(sorted(names), sorted([folder, f"{folder}Хонед.txt"]
                                                   + [f"{folder}{p}.exe" for p in PROGRAMS]))
            readme = archive.read(f"{folder}Хонед.txt").decode("utf-8-sig")
            self.assertIn(REACH, " ".join(readme.split()))
            for program in PROGRAMS:
                self.assertIn(f"{program}.exe — {ENTRIES[program]['name']}", readme)
            place = os.path.join(self.drive, "users", self.user, "Мизи корӣ", "Барномаҳои дарс")
            os.makedirs(place)
            archive.extractall(place)
        titles = first_window_titles()
        for program in PROGRAMS:
            with self.subTest(program=program):
                exe = os.path.join(place, folder, f"{program}.exe")
                with open(exe, "rb") as a, open(os.path.join(BUILD, "bin", f"{program}.exe"), "rb") as b:
                    self.assertTrue(a.read() == b.read(), f"{program}.exe differs from the build's")
                self.wine_start(exe, cwd=os.path.dirname(exe))
                self.wait_window(titles[program])
                self.wine_stop()


CASES = {
    "all-users": "InstallCase.test_all_users",
    "current-user": "InstallCase.test_current_user",
    "folder-all-users": "InstallCase.test_folder_all_users",
    "folder-current-user": "InstallCase.test_folder_current_user",
    "two-copies": "CopiesCase.test_two_copies",
    "running": "CopiesCase.test_running",
    "pages": "PagesCase.test_pages",
    "zip": "ZipCase.test_zip",
}

if __name__ == "__main__":
    if len(sys.argv) != 2 or sys.argv[1] not in CASES:
        raise SystemExit(f"usage: {sys.argv[0]} {' | '.join(CASES)}")
    suite = unittest.defaultTestLoader.loadTestsFromName(CASES[sys.argv[1]], sys.modules[__name__])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
