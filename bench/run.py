"""Runs every benchmark of a release build and prints one table (Markdown).

usage: run.py --build DIR [--runs N] [--memory-runs N] [--list PRESSES | --no-list]
              [--no-wayland] [--windows-build DIR | --no-wine] [--compare DIR ...]
              [--markdown FILE]

- Val and Str against std::from_chars, strtod, std::to_chars and snprintf
  (bench_convert, Google Benchmark), as ratios of throughput: 0.8 means 80 %
  of the standard function's conversions per second.
- The root finder against the textbook formula (bench_roots).
- Start-up of each program, from the fork to its first window mapped and
  drawn, on private Xvfb desktops (tests/support/xdesktop.py, timed by
  timing.py), against a bare
  Qt Widgets window (one button, one label) and a bare Xlib window. Two
  desktops run side by side: on one the accessibility bridge stays idle, on the other a
  screen reader is on (the accessibility bus is up and says so), and every
  ratio is taken against the bare Qt window on the same desktop. Each round
  starts every program once on each desktop, next to one start of the bare
  Qt window on each and one of the bare Xlib window, in random order.
- Peak resident set (VmHWM) after each program's main action, against the
  bare Qt window after a press of its button.
- Start-up on Wayland (weston on a private Xvfb) beside X11, in rounds of
  their own (wayland.py).
- Start-up of the Windows build (--windows-build, its .exe files) under Wine,
  on a private Xvfb with openbox, against a bare Qt window built with the same
  Qt for Windows, in rounds of their own, and the size of each .exe (wine.py).
- A 700 KB right-to-left paste into Tolvek4's Text1 (bench_paste), against
  plain digits of the same length and the field without its length limit.
- Tolvek2's list benchmark (bench_list), with fewer presses than its million
  rows unless asked: presses, scrolling, type-ahead and memory per row; and
  the same list with a screen reader (bench_list_reader, through
  list_reader.py): GetChildren, every row visited, presses before and after.

--compare DIR adds the programs in DIR (Tolvek1 ... Tolvek4, for instance the
bin/ folder of an older build) to the start-up and memory rounds, as rows of
their own, so that a change is measured before and after in one run.

Nothing here passes or fails on a figure.
"""

import argparse
import datetime
import json
import os
import platform
import random
import shutil
import statistics
import subprocess
import sys

import timing  # bench/timing.py, beside this script; tests/support on PYTHONPATH (tools/bench)
import wayland  # bench/wayland.py
import wine  # bench/wine.py


def programs(build):
    """The programs, as the build lists them (programs.txt, from CMake's
    TOLVEK_PROGRAMS)."""
    with open(os.path.join(build, "programs.txt")) as f:
        return [line.strip() for line in f if line.strip()]

# Each program's main action: for Tolvek3 the two numbers and the message box,
# up to its empty window; for Tolvek4 one press and the three coefficients.
SCRIPTS = {
    "Tolvek1": [("window",), ("keys", "space"), ("settle",)],
    "Tolvek2": [("window",), ("keys", "space"), ("settle",)],
    "Tolvek3": [("window",), ("keys", "1", "Return"), ("window",), ("keys", "2", "Return"),
                ("window",), ("keys", "Return"), ("empty window",), ("settle",)],
    "Tolvek4": [("window",), ("keys", "space"), ("window",), ("keys", "1", "Return"),
                ("window",), ("keys", "minus", "3", "Return"), ("window",), ("keys", "2", "Return"),
                ("settle",)],
    "bare Qt": [("window",), ("keys", "space"), ("settle",)],
    "bare Xlib": [("window",), ("keys", "space"), ("settle",)],
}
MAIN_ACTION = {
    "Tolvek1": "one press",
    "Tolvek2": "one press",
    "Tolvek3": "both dialogs answered, message closed",
    "Tolvek4": "one press, three dialogs answered",
    "bare Qt": "one press",
    "bare Xlib": "one key",
}


def say(text):
    print(f"bench: {text}", file=sys.stderr, flush=True)


# --- the machine --------------------------------------------------------------

def machine():
    cpu = "unknown CPU"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                cpu = line.split(":", 1)[1].strip()
                break
    memory = "?"
    with open("/proc/meminfo") as f:
        for line in f:
            if line.startswith("MemTotal:"):
                memory = f"{int(line.split()[1]) / 1024 / 1024:.1f} GiB"
    try:
        with open("/etc/debian_version") as f:
            debian = "Debian " + f.read().strip()
    except OSError:
        debian = platform.platform()
    try:
        qt = subprocess.run(["pkg-config", "--modversion", "Qt6Core"], capture_output=True, text=True,
                            check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        qt = "?"
    return {
        "cpus": os.cpu_count(),
        "cpu": cpu,
        "memory": memory,
        "system": debian,
        "qt": qt,
        "load": load_average(),
        "date": datetime.datetime.now(datetime.timezone.utc).strftime("%Y-%m-%d %H:%M UTC"),
    }


def load_average():
    with open("/proc/loadavg") as f:
        return f.read().split()[0]


# --- Google Benchmark ---------------------------------------------------------

def google_benchmark(executable, repetitions, min_time):
    """Median time in ns per iteration of each benchmark, by name."""
    out = subprocess.run([executable, "--benchmark_format=json", f"--benchmark_repetitions={repetitions}",
                          f"--benchmark_min_time={min_time}", "--benchmark_enable_random_interleaving=true",
                          "--benchmark_report_aggregates_only=true"],
                         capture_output=True, text=True, check=True).stdout
    times = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            assert b["time_unit"] == "ns", b
            times[b["run_name"]] = b["real_time"]
    return times


def convert_tables(times):
    val_kinds = ["short", "long", "17-digit", "single", "exponent", "negative", "non-numeric"]
    val_examples = {"short": "42, 3.5, 12.25", "long": "15 digits: 123456.789012346",
                    "17-digit": "123456.78901234567", "single": "7 digits: 1234.568",
                    "exponent": "6.022141E+23, 1.5e-07", "negative": "-42.125", "non-numeric": "abc, адад, \"\""}
    rows = ["| Val input | Val | std::from_chars | strtod | Val / from_chars | Val / strtod |",
            "|---|---:|---:|---:|---:|---:|"]
    for kind in val_kinds:
        v, f, s = (times[f"val/{kind}/{m}"] for m in ("Val", "from_chars", "strtod"))
        rows.append(f"| {kind} ({val_examples[kind]}) | {v:.1f} ns | {f:.1f} ns | {s:.1f} ns "
                    f"| **{f / v:.2f}×** | {s / v:.2f}× |")
    val = "\n".join(rows)

    rows = ["| Str input | Str | to_chars | to_chars + fromLatin1 | snprintf %.15G / %.7G "
            "| Str / to_chars | Str / (to_chars + fromLatin1) | Str / snprintf |",
            "|---|---:|---:|---:|---:|---:|---:|---:|"]
    for kind_type in ("double", "single"):
        for kind in ("short", "long", "exponent", "negative"):
            prefix = f"str/{kind_type}/{kind}/"
            s, t, q, p = (times[prefix + m] for m in ("Str", "to_chars", "to_chars+fromLatin1", "snprintf"))
            rows.append(f"| {kind_type}, {kind} | {s:.1f} ns | {t:.1f} ns | {q:.1f} ns | {p:.1f} ns "
                        f"| **{t / s:.2f}×** | {q / s:.2f}× | {p / s:.2f}× |")
    return val, "\n".join(rows)


def roots_table(times):
    rows = ["| Coefficients | quadratic::solve | textbook formula | solve / textbook (cost) |",
            "|---|---:|---:|---:|"]
    for kind, label in (("mixed", "random, about half without real roots"), ("real", "random, all with real roots"),
                        ("typed", "typed decimals (2.5, -0.6, 0.09, 12.125)")):
        s, t = times[f"roots/{kind}/solve"], times[f"roots/{kind}/textbook"]
        rows.append(f"| {label} | {s:.1f} ns | {t:.1f} ns | {s / t:.2f}× |")
    return "\n".join(rows)


# --- the desktop ----------------------------------------------------------------

def median_ms(values):
    return statistics.median(values) * 1000


MODES = ("idle", "screen reader")  # the accessibility bridge idle, and on


def startup_and_memory(subjects, baselines, runs, memory_runs):
    """subjects: (name, path, script name); baselines: {'bare Qt': path, 'bare Xlib': path}.
    Start-up is measured on two desktops at once: one where the accessibility
    bridge stays idle and one with a screen reader on. Returns mapped and
    drawn times keyed by (name, mode), and peak memory by name (idle)."""
    mapped = {}
    drawn = {}
    peak = {}
    everything = list(subjects) + [(name, path, name) for name, path in baselines.items()]
    random.seed(12345)
    with timing.bench_desktop("idle") as idle_desktop, timing.bench_desktop("screen reader") as reader_desktop, \
            timing.Timer(idle_desktop) as idle, timing.Timer(reader_desktop) as reader:
        desktops = {"idle": idle, "screen reader": reader}
        for name, path, _ in everything:  # warm the page cache, the font caches, the registry
            for d in desktops.values():
                d.startup([path])
        for round_ in range(runs):
            order = list(subjects)
            random.shuffle(order)
            for name, path, _ in order:
                # The program in both modes, next to the bare Qt window in
                # both modes and the bare Xlib window (which has no bridge).
                visit = [(who, where, mode) for who, where in [(name, path)] + list(baselines.items())
                         for mode in MODES if who != "bare Xlib" or mode == "idle"]
                random.shuffle(visit)
                for who, where, mode in visit:
                    m, w = desktops[mode].startup([where])
                    mapped.setdefault((who, mode), []).append(m)
                    drawn.setdefault((who, mode), []).append(w)
            if (round_ + 1) % 5 == 0:
                say(f"start-up: {round_ + 1} of {runs} rounds")
        for _ in range(memory_runs):
            for name, path, script in everything:
                peak.setdefault(name, []).append(idle.peak_memory([path], SCRIPTS[script]))
    return mapped, drawn, peak


def startup_table(names, mapped, drawn):
    qt = {mode: median_ms(drawn[("bare Qt", mode)]) for mode in MODES}
    xlib = median_ms(drawn[("bare Xlib", "idle")])
    rows = ["| Program | runs | first window mapped, idle | mapped and drawn, bridge idle | **× bare Qt, idle** "
            "| mapped and drawn, screen reader on | **× bare Qt, screen reader on** | idle × bare Xlib |",
            "|---|---:|---:|---:|---:|---:|---:|---:|"]
    for name in names:
        idle = median_ms(drawn[(name, "idle")])
        cells = [f"{median_ms(mapped[(name, 'idle')]):.1f} ms", f"{idle:.1f} ms", f"**{idle / qt['idle']:.2f}×**"]
        if (name, "screen reader") in drawn:
            on = median_ms(drawn[(name, "screen reader")])
            cells += [f"{on:.1f} ms", f"**{on / qt['screen reader']:.2f}×**"]
        else:
            cells += ["–", "–"]
        cells.append(f"{idle / xlib:.1f}×")
        rows.append(f"| {name} | {len(drawn[(name, 'idle')])} | " + " | ".join(cells) + " |")
    return "\n".join(rows)


def memory_table(names, peak):
    qt = statistics.median(peak["bare Qt"])
    rows = ["| Program | after | peak resident set (VmHWM) | × bare Qt window |", "|---|---|---:|---:|"]
    for name in names:
        p = statistics.median(peak[name])
        action = MAIN_ACTION.get(name.split(" (")[0], "")
        rows.append(f"| {name} | {action} | {p / 1024 / 1024:.1f} MiB | **{p / qt:.2f}×** |")
    return "\n".join(rows)


# --- Wine -----------------------------------------------------------------------

def wine_sections(windows_build, names, runs):
    """Start-up under Wine and the sizes of the .exe files; none, with a note,
    without a Windows build or without Wine."""
    if not windows_build:
        say("start-up under Wine left out: no Windows build given (--windows-build)")
        return []
    windows_bin = os.path.join(os.path.abspath(windows_build), "bin")
    reason = wine.why_not(windows_bin, names)
    if reason:
        say(f"start-up under Wine left out: {reason}")
        return []
    say(f"start-up under Wine ({runs} rounds), openbox on a private Xvfb")
    load = load_average()
    clock = lambda: datetime.datetime.now(datetime.timezone.utc)
    began = clock()
    subjects = [(name, os.path.join(windows_bin, name + ".exe")) for name in names]
    mapped, drawn = wine.startup(subjects, os.path.join(windows_bin, "baseline_qt.exe"), runs,
                                 random.Random(24680), say)
    version = subprocess.run([wine.WINE, "--version"], capture_output=True, text=True).stdout.strip()
    when = f"{began:%Y-%m-%d %H:%M}–{clock():%H:%M} UTC"
    return [f"### Start-up under Wine: from the fork to the first window drawn (Tolvek3: its first input "
            f"dialog), median\n\n{version}, {when}, load average {load} at the start of these rounds and "
            f"{load_average()} at the end.\n\n" + wine.table(names, mapped, drawn),
            "### Size of each .exe (stripped, linked statically)\n\n" + wine.sizes_table(names, windows_bin)]


# --- all of it ------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="a release build tree configured with -DTOLVEK_BENCH=ON")
    parser.add_argument("--runs", type=int, default=21, help="start-up rounds (default 21)")
    parser.add_argument("--memory-runs", type=int, default=3, help="memory runs of each program (default 3)")
    parser.add_argument("--list", type=int, default=10000, metavar="PRESSES",
                        help="presses for bench_list (default 10000; 111112 makes its million rows)")
    parser.add_argument("--no-list", action="store_true", help="leave out bench_list")
    parser.add_argument("--no-wayland", action="store_true", help="leave out start-up on Wayland (weston)")
    parser.add_argument("--windows-build", metavar="DIR",
                        help="the Windows build (cmake --preset windows) whose .exe files start under Wine")
    parser.add_argument("--no-wine", action="store_true", help="leave out start-up under Wine")
    parser.add_argument("--compare", action="append", default=[], metavar="DIR",
                        help="also start the programs in DIR, as rows of their own")
    parser.add_argument("--markdown", help="also write the table to this file")
    args = parser.parse_args()

    build = os.path.abspath(args.build)
    bin_dir = os.path.join(build, "bin")
    bench_dir = os.path.join(build, "bench")
    # tools/bench builds all of these: one that is missing is an error before
    # any measurement, not a row left out.
    built = programs(build)
    needed = [os.path.join(bin_dir, p) for p in built + ["baseline_qt", "baseline_xlib"]]
    needed += [os.path.join(bench_dir, b) for b in ["bench_convert", "bench_roots", "bench_paste"]
               + ([] if args.no_list else ["bench_list", "bench_list_reader"])]
    missing = [path for path in needed if not os.access(path, os.X_OK)]
    if missing:
        raise SystemExit(f"bench: not built: {', '.join(missing)} (tools/bench builds them)")
    info = machine()
    sections = []

    say("Val and Str (Google Benchmark)")
    convert = google_benchmark(os.path.join(bench_dir, "bench_convert"), repetitions=9, min_time=0.05)
    val, str_ = convert_tables(convert)
    sections.append("### Val: reading a number (time per conversion, median of 9)\n\n" + val)
    sections.append("### Str: writing a number (time per conversion, median of 9)\n\n" + str_)

    say("the root finder")
    sections.append("### Tolvek4's root finder: one solve (median of 9)\n\n"
                    + roots_table(google_benchmark(os.path.join(bench_dir, "bench_roots"), repetitions=9,
                                                   min_time=0.05)))

    subjects = [(p, os.path.join(bin_dir, p), p) for p in built]
    for other in args.compare:
        label = os.path.basename(os.path.normpath(other)) or other
        if label == "bin":
            label = os.path.basename(os.path.dirname(os.path.normpath(other)))
        subjects += [(f"{p} ({label})", os.path.join(other, p), p) for p in built
                     if os.access(os.path.join(other, p), os.X_OK)]
    baselines = {"bare Qt": os.path.join(bin_dir, "baseline_qt"), "bare Xlib": os.path.join(bin_dir, "baseline_xlib")}
    say(f"start-up ({args.runs} rounds, bridge idle and screen reader on) and memory, on private Xvfb desktops")
    mapped, drawn, peak = startup_and_memory(subjects, baselines, args.runs, args.memory_runs)
    names = [name for name, _, _ in subjects] + list(baselines)
    sections.append("### Start-up: from the fork to the first window (Tolvek3: its first input dialog), "
                    "median\n\n" + startup_table(names, mapped, drawn))
    sections.append(f"### Peak memory after the main action (median of {args.memory_runs})\n\n"
                    + memory_table(names, peak))

    if not args.no_wayland and not shutil.which("weston"):
        say("start-up on Wayland left out: no weston (install the Debian package weston)")
    elif not args.no_wayland:
        say(f"start-up on Wayland beside X11 ({args.runs} rounds), weston on a private Xvfb")
        on_wayland = [(name, path) for name, path, _ in subjects if name in built]
        with timing.bench_desktop("idle") as d, timing.Timer(d) as timer:
            times = wayland.startup(timer, on_wayland, args.runs, say)
        sections.append("### Start-up on Wayland beside X11: from the fork to the first window drawn, "
                        "median\n\n" + wayland.table([name for name, _ in on_wayland], times, median_ms))

    if not args.no_wine:
        sections += wine_sections(args.windows_build, built, args.runs)

    say("a long paste into Tolvek4's Text1")
    out = subprocess.run([os.path.join(bench_dir, "bench_paste")], capture_output=True, text=True,
                         check=True).stdout
    sections.append(f"### Tolvek4's Text1: a 700 KB right-to-left paste (bench_paste)\n\n```\n{out.strip()}\n```")

    if not args.no_list:
        say(f"Tolvek2's list ({args.list} presses)")
        out = subprocess.run([os.path.join(bench_dir, "bench_list"), str(args.list)], capture_output=True,
                             text=True, check=True).stdout
        sections.append(f"### Tolvek2's list: {args.list} presses of Command1 (bench_list)\n\n```\n{out.strip()}\n```")
        say(f"Tolvek2's list with a screen reader ({args.list} presses), on a private Xvfb desktop")
        reader = os.path.join(os.path.dirname(os.path.abspath(__file__)), "list_reader.py")
        out = subprocess.run([sys.executable, "-B", reader, os.path.join(bench_dir, "bench_list_reader"),
                              str(args.list)], capture_output=True, text=True, check=True).stdout
        sections.append(f"### Tolvek2's list with a screen reader: {args.list} presses of Command1 "
                        f"(bench_list_reader)\n\n```\n{out.strip()}\n```")

    head = (f"Measured on {info['date']}: {info['cpus']} × {info['cpu']}, {info['memory']} memory, "
            f"{info['system']}, Qt {info['qt']}; load average {info['load']} at the start, "
            f"{load_average()} at the end.")
    text = head + "\n\n" + "\n\n".join(sections) + "\n"
    print(text)
    if args.markdown:
        with open(args.markdown, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
