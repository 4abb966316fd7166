"""Start-up on Wayland beside X11, in one run on one private Xvfb.

weston runs on the Xvfb of a Desktop (tests/support/xdesktop.py) with its X11
backend (tests/support/compositor.py), as a Wayland session has its
compositor. Each round starts every program once on X11 (from the fork to its
first window mapped and drawn, as timing.Timer.startup measures it) and once on
weston (from the fork to the first picture its first top-level window hands to
the compositor, read from weston's protocol log as it arrives), in random
order; and once more on weston with Qt's own client buffer integration
(wayland-egl), the start-up that the programs' shared-memory integration
(forms/platform/linux/wayland) replaces.
"""

import random

import compositor as wl
import xdesktop

VARIANTS = {
    "X11": None,
    "Wayland": {},
    "Wayland, Qt's wayland-egl": {"QT_WAYLAND_CLIENT_BUFFER_INTEGRATION": "wayland-egl"},
}


def _wayland_start(timer, weston, argv, env):
    mark = weston.mark()
    proc, started = timer.launch(argv, env)
    try:
        shown = weston.wait(f"a picture from {argv[0]}",
                            lambda: [t for t in weston.toplevels(mark) if t.first_picture is not None],
                            hopeless=lambda: proc.poll() is not None)
        return min(t.first_picture for t in shown) - started
    finally:
        timer.end(proc)


def startup(timer, subjects, runs, say):
    """Seconds to the first picture, by (variant, program): lists of `runs`;
    timer: a timing.Timer on a Desktop."""
    times = {}
    d = timer.desktop
    with wl.Compositor(d.session) as weston:
        # weston's output window stays. It is there before each launch, from
        # which on the timer watches the windows made: so it waits only for
        # the windows of the programs to go.
        xdesktop.wait_for("weston's output window on the X server", d.visible_windows, weston.log_tail,
                          timeout=10)
        # Added to the desktop's environment: weston's, and no X display.
        env = weston.qt_client_env()

        def once(variant, path):
            extra = VARIANTS[variant]
            if extra is None:
                return timer.startup([path])[1]
            return _wayland_start(timer, weston, [path], dict(env, **extra))

        for name, path in subjects:  # warm the caches
            for variant in VARIANTS:
                once(variant, path)
        random.seed(54321)
        for round_ in range(runs):
            visits = [(variant, name, path) for name, path in subjects for variant in VARIANTS]
            random.shuffle(visits)
            for variant, name, path in visits:
                times.setdefault((variant, name), []).append(once(variant, path))
            if (round_ + 1) % 10 == 0:
                say(f"Wayland start-up: {round_ + 1} of {runs} rounds")
    return times


def table(names, times, median_ms):
    rows = ["| Program | runs | X11: mapped and drawn | Wayland: first picture | Wayland / X11 "
            "| Wayland with Qt's wayland-egl | wayland-egl / X11 |",
            "|---|---:|---:|---:|---:|---:|---:|"]
    for name in names:
        x11 = median_ms(times[("X11", name)])
        shm = median_ms(times[("Wayland", name)])
        egl = median_ms(times[("Wayland, Qt's wayland-egl", name)])
        rows.append(f"| {name} | {len(times[('X11', name)])} | {x11:.1f} ms | {shm:.1f} ms | **{shm / x11:.2f}×** "
                    f"| {egl:.1f} ms | {egl / x11:.2f}× |")
    return "\n".join(rows)
