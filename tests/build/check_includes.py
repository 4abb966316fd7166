"""The include rules of the source tree that the build cannot see.

usage: check_includes.py SOURCE_DIR HEADERS   check the tree; print each breach, exit 1 on any
       check_includes.py --self-test          check small trees made to break each rule

Which headers a target reaches is the build's to say: a layer's headers are
on a target's include path only when it links that layer (forms/README.md,
cmake/TolvekHeaders.cmake), so a compiler that cannot find one is the
check. What a compiler finds all the same is checked here:

- In forms/ and the programs (sum, table-print, table-list, quadratic), only
  forms/platform/ includes a system's headers: an angle include that is
  neither the C++ standard library nor Qt.
- No quoted include climbs out of its file's folder with "..": such a path
  reaches a header past the include paths.
- The quoted includes of the whole tree make no cycle.

HEADERS is the build's list of the headers it publishes, one
"NAME=PATH" a line (the include name, the file from the top of the tree);
an include is looked for beside the file that includes it, then in HEADERS,
then from the top of the tree.
"""

import os
import re
import sys
import tempfile

PROGRAMS = ("sum", "table-print", "table-list", "quadratic")
SOURCE_FOLDERS = ("forms", "tests", "bench", "fuzz", "tools") + PROGRAMS
EXTENSIONS = (".h", ".cpp")

STANDARD = set("""
algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
condition_variable coroutine deque exception execution expected filesystem format forward_list
fstream functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
list locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
stdexcept stop_token streambuf string string_view syncstream system_error thread tuple type_traits
typeindex typeinfo unordered_map unordered_set utility valarray variant vector version
cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg cstddef
cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype
""".split())

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def is_qt(name):
    return bool(re.match(r"(Q[A-Za-z0-9_]+|Qt[A-Za-z]+/.+|q[a-z0-9_]+\.h)$", name))


def sources(root):
    for top in SOURCE_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs[:] = [d for d in dirs if d not in ("corpus", "__pycache__")]
            for f in files:
                if f.endswith(EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, f), root)


def read_headers(path):
    """The published headers: include name -> file from the top of the tree."""
    headers = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, sep, file = line.strip().partition("=")
            if sep:
                headers[name] = os.path.normpath(file)
    return headers


def resolve(root, headers, source, name):
    """The file of the tree a quoted include names, or None (a generated
    file, such as a moc output)."""
    beside = os.path.normpath(os.path.join(os.path.dirname(source), name))
    for path in (beside, headers.get(name), os.path.normpath(name)):
        if path and os.path.isfile(os.path.join(root, path)):
            return path
    return None


def check(root, headers):
    problems = []
    graph = {}
    platform = os.path.join("forms", "platform") + os.sep
    for source in sorted(sources(root)):
        with open(os.path.join(root, source), encoding="utf-8") as f:
            text = f.read()
        top = source.split(os.sep)[0]
        graph[source] = []
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                system = name not in STANDARD and not is_qt(name)
                in_product = top in PROGRAMS or top == "forms"
                if system and in_product and not source.startswith(platform):
                    problems.append(f"{source}: includes the system header <{name}>, which only forms/platform/ may")
                continue
            if ".." in name.split("/"):
                problems.append(f"{source}: includes \"{name}\", a path out of its folder past the include paths")
            target = resolve(root, headers, source, name)
            if target is not None:
                graph[source].append(target)

    # Cycles: a depth-first walk that meets a file still on its path.
    state = {}

    def walk(node, path):
        state[node] = "open"
        path.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                cycle = path[path.index(nxt):] + [nxt]
                problems.append("include cycle: " + " -> ".join(cycle))
            elif nxt not in state:
                walk(nxt, path)
        path.pop()
        state[node] = "done"

    for node in graph:
        if node not in state:
            walk(node, [])
    return problems


def self_test():
    """Trees that each break one rule, and one that breaks none."""
    headers = {"forms/form.h": "forms/widgets/form.h", "forms/value.h": "forms/core/value.h",
               "widgets/window.h": "forms/widgets/window.h", "platform/platform.h": "forms/platform/platform.h"}
    clean = {
        "forms/widgets/form.h": '#include "forms/value.h"\n#include <QString>\n#include <vector>\n',
        "forms/core/value.h": "#include <variant>\n",
        "forms/core/value.cpp": '#include "forms/value.h"\n#include <cmath>\n',
        "forms/widgets/window.h": '#include "forms/form.h"\n#include <QtWidgets/QWidget>\n',
        "forms/widgets/window.cpp": '#include "widgets/window.h"\n#include "window.moc"\n',
        "forms/platform/linux/display.cpp": "#include <unistd.h>\n",
        "forms/startup/startup.cpp": '#include "widgets/window.h"\n#include "platform/platform.h"\n',
        "forms/platform/platform.h": "#include <QtGlobal>\n",
        "sum/Tolvek3.cpp": '#include "Tolvek3.h"\n#include "forms/form.h"\n',
        "sum/Tolvek3.h": '#include "forms/form.h"\n',
        "tests/sum/test.cpp": '#include "widgets/window.h"\n#include "sum/Tolvek3.h"\n#include <xcb/xcb.h>\n',
    }
    breaches = {
        "a system header outside platform/": (
            {"forms/widgets/window.cpp": "#include <dlfcn.h>\n"}, "system header <dlfcn.h>"),
        "an X11 header in a program": (
            {"sum/Tolvek3.cpp": "#include <X11/Xlib.h>\n"}, "system header <X11/Xlib.h>"),
        "a program reaches a private header past the include paths": (
            {"sum/Tolvek3.cpp": '#include "../forms/widgets/window.h"\n'}, "a path out of its folder"),
        "a cycle beside each other": (
            {"forms/widgets/a.h": '#include "b.h"\n', "forms/widgets/b.h": '#include "a.h"\n'}, "include cycle"),
        "a cycle through published names": (
            {"forms/core/value.h": '#include "forms/form.h"\n'},
            "include cycle: forms/core/value.h -> forms/widgets/form.h -> forms/core/value.h"),
    }
    failed = []

    def make(files):
        root = tempfile.mkdtemp(prefix="tolvek-includes.")
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        return root

    problems = check(make(clean), headers)
    if problems:
        failed.append(f"the clean tree: {problems}")
    for what, (changes, expected) in breaches.items():
        problems = check(make({**clean, **changes}), headers)
        if not any(expected in p for p in problems):
            failed.append(f"{what}: expected a line with {expected!r}, got {problems}")
    for line in failed:
        print("check_includes self-test:", line)
    print(f"check_includes self-test: {1 + len(breaches) - len(failed)} of {1 + len(breaches)} trees judged right")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check(sys.argv[1], read_headers(sys.argv[2]))
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
