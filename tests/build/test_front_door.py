"""./tolvek as a user meets it when something is missing: a program name that
is not one, with no display to run it on; packages to install as a user who
is not root, on a machine without sudo. Each case runs the script with stubs
first on PATH (id, dpkg-query, apt-get) and sudo hidden, and must neither
install anything nor promise what it cannot do.

usage: test_front_door.py SOURCE_DIR
"""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
SCRIPT = os.path.join(os.path.abspath(SOURCE), "tolvek")

STUBS = {
    # A user, not root.
    "id": '[ "$1" = -u ] && echo 1000 || exec /usr/bin/id "$@"',
    # No package is installed.
    "dpkg-query": "exit 1",
    "apt-get": 'echo "apt-get $*" >> "$TOLVEK_STUB_LOG"; exit 0',
    "cmake": 'echo "cmake $*" >> "$TOLVEK_STUB_LOG"; exit 1',
}


class FrontDoor(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory(prefix="tolvek-front-door-")
        self.addCleanup(self.tmp.cleanup)
        stubs = os.path.join(self.tmp.name, "stubs")
        tools = os.path.join(self.tmp.name, "tools")
        os.makedirs(stubs)
        os.makedirs(tools)
        for name, body in STUBS.items():
            path = os.path.join(stubs, name)
            with open(path, "w") as f:
                f.write("#!/bin/sh\n" + body + "\n")
            os.chmod(path, 0o755)
        # Every other command of the system, but sudo.
        for folder in ("/usr/local/bin", "/usr/bin", "/bin"):
            for name in os.listdir(folder) if os.path.isdir(folder) else []:
                target = os.path.join(tools, name)
                if name != "sudo" and not os.path.lexists(target):
                    os.symlink(os.path.join(folder, name), target)
        self.log = os.path.join(self.tmp.name, "calls.log")
        self.env = {"PATH": f"{stubs}:{tools}", "HOME": self.tmp.name, "TOLVEK_STUB_LOG": self.log,
                    "LC_ALL": "C.UTF-8"}

    def run_tolvek(self, *args):
        proc = subprocess.run(["bash", SCRIPT, *args], env=self.env, stdin=subprocess.DEVNULL,
                              capture_output=True, text=True, timeout=60)
        calls = open(self.log).read() if os.path.exists(self.log) else ""
        return proc.returncode, proc.stderr, calls

    def test_cases(self):
        # (arguments, exit status, words the message must have, words it must not)
        cases = [
            (["run", "Nope"], 2, ["no program named 'Nope'", "Tolvek1"], ["no display"]),
            (["setup"], 1, ["needs root", "no sudo"], ["through sudo"]),
        ]
        for args, status, said, unsaid in cases:
            with self.subTest(args=args):
                code, err, calls = self.run_tolvek(*args)
                self.assertEqual(code, status, err)
                for words in said:
                    self.assertIn(words, err)
                for words in unsaid:
                    self.assertNotIn(words, err)
                self.assertNotIn("apt-get install", calls, "installed anyway")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
