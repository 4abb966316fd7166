"""The include rules of the source tree, checked from the sources themselves.

usage: check_includes.py SOURCE_DIR     check the tree; print each breach, exit 1 on any
       check_includes.py --self-test    check small trees made to break each rule

- Programs (their folders: sum, table-print, table-list, quadratic) include
  only their own folder's files and the published headers of
  forms/include/forms/.
- In forms/, only platform/ includes a system's headers: an angle include
  that is neither the C++ standard library nor Qt.
- The layers of forms/ include one way: core <- widgets <- accessible, with the
  platform apart and start-up (and the tests' API) above them all (forms/README.md).
- The quoted includes of the whole tree make no cycle.
"""

import os
import re
import sys
import tempfile

PROGRAMS = ("sum", "table-print", "table-list", "quadratic")
SOURCE_FOLDERS = ("forms", "tests", "bench", "fuzz", "tools") + PROGRAMS
EXTENSIONS = (".h", ".cpp")

# The published headers and the layer each belongs to.
PUBLISHED = {"value.h": "core", "convert.h": "core", "errors.h": "core",
             "form.h": "widgets", "controls.h": "widgets"}
# What each layer may include: its own files and the layers named here.
LAYERS = {
    "core": {"core"},
    "widgets": {"core", "widgets"},
    "accessible": {"core", "widgets", "accessible"},
    "platform": {"platform"},
    "startup": {"core", "widgets", "accessible", "platform", "startup"},
    "testing": {"core", "widgets", "accessible", "platform", "startup", "testing"},
}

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


def resolve(root, source, name):
    """The file of the tree a quoted include names, or None (a generated
    file, such as a moc output)."""
    for base in (os.path.dirname(source), "forms/include", "forms", ""):
        path = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(os.path.join(root, path)):
            return path
    return None


def layer_of(path):
    """The forms/ layer a file belongs to, or None outside forms/."""
    parts = path.split(os.sep)
    if parts[0] != "forms" or len(parts) < 3:
        return None
    if parts[1] == "include":
        return PUBLISHED.get(parts[-1], "widgets")
    return parts[1]


def check(root):
    problems = []
    graph = {}
    for source in sorted(sources(root)):
        with open(os.path.join(root, source), encoding="utf-8") as f:
            text = f.read()
        top = source.split(os.sep)[0]
        layer = layer_of(source)
        graph[source] = []
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                system = name not in STANDARD and not is_qt(name)
                in_product = top in PROGRAMS or top == "forms"
                if system and in_product and not source.startswith(os.path.join("forms", "platform") + os.sep):
                    problems.append(f"{source}: includes the system header <{name}>, which only forms/platform/ may")
                continue
            target = resolve(root, source, name)
            if target is None:
                continue
            graph[source].append(target)
            if top in PROGRAMS:
                own = target.split(os.sep)[0] == top
                published = target.startswith(os.path.join("forms", "include", "forms") + os.sep)
                if not own and not published:
                    problems.append(f"{source}: includes {target}, which is not a published header of forms/include")
            target_layer = layer_of(target)
            if layer and target_layer and target_layer not in LAYERS.get(layer, {layer}):
                problems.append(f"{source}: the {layer} layer includes {target} of the {target_layer} layer")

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
    clean = {
        "forms/include/forms/form.h": '#include "forms/value.h"\n#include <QString>\n#include <vector>\n',
        "forms/include/forms/value.h": "#include <variant>\n",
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
        "a program includes a private header": (
            {"sum/Tolvek3.cpp": '#include "../forms/widgets/window.h"\n'}, "not a published header"),
        "a program reaches another program": (
            {"quadratic/x.cpp": '#include "../sum/Tolvek3.h"\n'}, "not a published header"),
        "a system header outside platform/": (
            {"forms/widgets/window.cpp": "#include <dlfcn.h>\n"}, "system header <dlfcn.h>"),
        "an X11 header in a program": (
            {"sum/Tolvek3.cpp": "#include <X11/Xlib.h>\n"}, "system header <X11/Xlib.h>"),
        "widgets include start-up": (
            {"forms/widgets/window.cpp": '#include "startup/startup.h"\n', "forms/startup/startup.h": ""},
            "the widgets layer includes"),
        "the core includes the window": (
            {"forms/core/value.cpp": '#include "widgets/window.h"\n'}, "the core layer includes"),
        "a cycle": (
            {"forms/widgets/a.h": '#include "widgets/b.h"\n', "forms/widgets/b.h": '#include "widgets/a.h"\n'},
            "include cycle"),
    }
    failed = []
    def make(files):
        root = tempfile.mkdtemp(prefix="tolvek-includes.")
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        return root
    problems = check(make(clean))
    if problems:
        failed.append(f"the clean tree: {problems}")
    for what, (changes, expected) in breaches.items():
        problems = check(make({**clean, **changes}))
        if not any(expected in p for p in problems):
            failed.append(f"{what}: expected a line with {expected!r}, got {problems}")
    for line in failed:
        print("check_includes self-test:", line)
    print(f"check_includes self-test: {1 + len(breaches) - len(failed)} of {1 + len(breaches)} trees judged right")
    return 1 if failed else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    problems = check(sys.argv[1])
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
