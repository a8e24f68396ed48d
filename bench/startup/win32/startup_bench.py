"""Start-up time of the Windows program under Wine against two baselines, for
one or more architectures in one run.

The baselines are the same window made plainly (the same resources, controls,
fonts and first state, each control made in one call: the target) and a bare
Win32 window (the floor of any program with a window). Each run of a program
is timed from just before the Wine loader is started to the MapNotify of the
process's top-level window on the X display, and its CPU time by then is read
(user and system time of all its threads: less sensitive to a busy machine than
the wall time). The run then goes on for a moment to see when the window was
last drawn (X Damage on it: every paint of the start, the icon's and what the
program does before it first waits for input) and the CPU time by then, and
ends the process. In every round each program of every architecture runs once
per step, in an order that rotates every step, so drift hits all alike.

Prints a table per architecture (medians over all rounds, quartiles, each
round's ratio and the median of the ratios of runs taken side by side) and one
JSON line; exits 1 when a median map time or CPU time misses the target ratio
to the plain controls on any architecture.

Run inside a Wine session with a display, so that every start finds the
wineserver and the desktop process running; tools/bench-startup-windows builds
both architectures and does so:
  tools/with-wine --xvfb -- /usr/bin/python3 bench/startup/win32/startup_bench.py \\
      --arch x64 /usr/lib/wine/wine64 build/windows/app/Quendal.exe \\
          build/windows/bench/startup/win32/quendal_plain_controls.exe \\
          build/windows/bench/startup/win32/quendal_bare_window.exe \\
      [--arch x86 /usr/lib/wine/wine build/windows-x86/...] [--runs 25] [--rounds 3]
"""

import argparse
import json
import os
import select
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xdisplay
from Xlib.ext import damage

# The CPU clock of a process is read as the Linux start-up benchmark reads it.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tests", "e2e"))
from harness import cpu_ms  # noqa: E402

TARGET_RATIO = 1.05
SKIP = 77  # CTest's SKIP_RETURN_CODE
NAMES = ("program", "plain", "baseline")


class BenchError(Exception):
    """A run failed; the message says which and why."""


def window_pid(dpy, window):
    atom = dpy.intern_atom("_NET_WM_PID")
    try:
        prop = window.get_full_property(atom, X.AnyPropertyType)
    except Exception:  # the window went away meanwhile
        return None
    return prop.value[0] if prop and len(prop.value) else None


def drain(dpy):
    while dpy.pending_events():
        dpy.next_event()


def wait_map(dpy, process, timeout):
    """(monotonic time, window) of the MapNotify of the process's top-level window."""
    deadline = time.monotonic() + timeout
    while True:
        while dpy.pending_events():
            event = dpy.next_event()
            received = time.monotonic()
            if event.type == X.MapNotify and window_pid(dpy, event.window) == process.pid:
                return received, event.window
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise BenchError(f"no window mapped within {timeout} s")
        if process.poll() is not None:
            raise BenchError(f"exited with {process.returncode} before mapping a window")
        select.select([dpy.fileno()], [], [], min(remaining, 0.05))


def last_drawn(dpy, window, watch):
    """The monotonic time of the last drawing on the window within `watch` seconds."""
    watched = window.damage_create(damage.DamageReportRawRectangles)
    dpy.sync()
    last = None
    deadline = time.monotonic() + watch
    while (remaining := deadline - time.monotonic()) > 0:
        while dpy.pending_events():
            # Compared by name: python-xlib builds its extension events from its own copy.
            if type(dpy.next_event()).__name__ == "DamageNotify":
                last = time.monotonic()
        select.select([dpy.fileno()], [], [], min(remaining, 0.01))
    # The server frees the damage with the window, which goes with the process; only its id
    # is given back here.
    dpy.display.free_resource_id(watched)
    return last


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGKILL)
    process.wait(timeout=10)


def one_run(dpy, wine, exe, watch, settle):
    """{map, cpu, drawn, cpu_drawn}: ms from exec to the window's map and to its last
    drawing, CPU ms of the process by then."""
    drain(dpy)
    before = time.monotonic()
    process = subprocess.Popen([wine, exe], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped, window = wait_map(dpy, process, 30.0)
        cpu = cpu_ms(process.pid)
        drawn = last_drawn(dpy, window, watch) or mapped
        cpu_drawn = cpu_ms(process.pid)
    except BenchError as error:
        raise BenchError(f"{exe}: {error}") from None
    finally:
        stop(process)
        drain(dpy)  # the damage of a window that is gone
        time.sleep(settle)  # let the wineserver finish with the ended process
    return {"map": (mapped - before) * 1000.0, "cpu": cpu,
            "drawn": (drawn - before) * 1000.0, "cpu_drawn": cpu_drawn}


def quartiles(values):
    q = statistics.quantiles(values, n=4) if len(values) > 1 else [values[0]] * 3
    return q[0], q[2]


def summary(runs):
    """Medians and quartiles of each measure over the runs."""
    return {key: {"median": statistics.median(run[key] for run in runs),
                  "quartiles": quartiles([run[key] for run in runs])}
            for key in ("map", "cpu", "drawn", "cpu_drawn")}


def ratios(samples, reference):
    """The program's medians over the reference's, overall and per round, and the median of
    the ratios of runs taken side by side."""
    result = {}
    for key in ("map", "cpu", "drawn"):
        pooled = [run for rounds in samples["program"] for run in rounds]
        base = [run for rounds in samples[reference] for run in rounds]
        per_round = [statistics.median(run[key] for run in mine) /
                     statistics.median(run[key] for run in theirs)
                     for mine, theirs in zip(samples["program"], samples[reference])]
        paired = [mine[key] / theirs[key] for mine, theirs in zip(pooled, base)]
        result[key] = {"median": statistics.median(run[key] for run in pooled) /
                       statistics.median(run[key] for run in base),
                       "rounds": per_round, "paired": statistics.median(paired)}
    return result


def print_report(arch, paths, samples, load):
    pooled = {name: [run for rounds in samples[name] for run in rounds] for name in NAMES}
    stats = {name: summary(pooled[name]) for name in NAMES}
    print(f"\n{arch}: {len(samples['program'])} round(s) of {len(samples['program'][0])} runs "
          f"(load average {load[0]})")
    print(f"  {'':10} {'map ms':>8} {'(q1-q3)':>13} {'CPU ms':>7} {'drawn ms':>9} "
          f"{'CPU ms':>7}   (CPU by the map, by the last drawing)")
    for name in NAMES:
        s = stats[name]
        q1, q3 = s["map"]["quartiles"]
        print(f"  {name:10} {s['map']['median']:8.1f} {q1:6.1f}-{q3:<6.1f} {s['cpu']['median']:7.1f}"
              f" {s['drawn']['median']:9.1f} {s['cpu_drawn']['median']:7.1f}  {paths[name]}")
    result = {}
    for reference in ("plain", "baseline"):
        r = ratios(samples, reference)
        result[reference] = r
        label = "/ plain" if reference == "plain" else "/ bare"
        rounds = lambda key: " ".join(f"{value:.3f}" for value in r[key]["rounds"])  # noqa: E731
        print(f"  {label:10} map {r['map']['median']:.3f} (rounds {rounds('map')}; side by side "
              f"{r['map']['paired']:.3f})  CPU {r['cpu']['median']:.3f} (rounds {rounds('cpu')})"
              f"  drawn {r['drawn']['median']:.3f}")
    return stats, result


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--arch", nargs=5, action="append", required=True,
                        metavar=("NAME", "WINE", "PROGRAM", "PLAIN", "BASELINE"),
                        help="an architecture: its name, the Wine loader that starts its "
                             "programs, the program, the plain controls, the bare window")
    parser.add_argument("--runs", type=int, default=25, help="runs of each program per round")
    parser.add_argument("--rounds", type=int, default=1)
    parser.add_argument("--watch", type=float, default=0.3,
                        help="seconds after the map in which drawing is watched")
    parser.add_argument("--settle", type=float, default=0.3,
                        help="seconds of rest after each run")
    parser.add_argument("--report-only", action="store_true",
                        help="exit 0 even when the target is missed")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ or "WINEPREFIX" not in os.environ:
        print("startup_bench: SKIP: run inside tools/with-wine --xvfb", file=sys.stderr)
        return SKIP

    dpy = xdisplay.Display()
    dpy.damage_query_version()  # the extension serves no client before this
    dpy.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    archs = {name: (wine, dict(zip(NAMES, programs))) for name, wine, *programs in args.arch}
    jobs = [(arch, name) for arch in archs for name in NAMES]
    for arch, name in jobs:  # warm the page cache and Wine's own start
        one_run(dpy, archs[arch][0], archs[arch][1][name], args.watch, args.settle)
    samples = {arch: {name: [] for name in NAMES} for arch in archs}
    for _ in range(args.rounds):
        for arch, name in jobs:
            samples[arch][name].append([])
        for step in range(args.runs):
            shift = step % len(jobs)
            for arch, name in jobs[shift:] + jobs[:shift]:
                wine, paths = archs[arch]
                samples[arch][name][-1].append(one_run(dpy, wine, paths[name], args.watch,
                                                       args.settle))

    load = [round(value, 2) for value in os.getloadavg()]
    print(f"start-up under Wine, exec to the window mapped (target: the program within "
          f"{TARGET_RATIO} times the plain controls by map time and by CPU time)")
    report = {"bench": "startup-windows", "runs": args.runs, "rounds": args.rounds,
              "load_average": load, "target_ratio": TARGET_RATIO, "archs": {}}
    missed = []
    for arch, (wine, paths) in archs.items():
        stats, result = print_report(arch, paths, samples[arch], load)
        for key in ("map", "cpu"):
            if result["plain"][key]["median"] > TARGET_RATIO:
                missed.append(f"{arch} {key} {result['plain'][key]['median']:.3f}")
        report["archs"][arch] = {
            "paths": paths, "stats": stats, "ratios": result,
            "samples": {name: [[{key: round(value, 2) for key, value in run.items()}
                                for run in rounds] for rounds in samples[arch][name]]
                        for name in NAMES}}
    report["met"] = not missed
    print(json.dumps(report))
    if missed and not args.report_only:
        print(f"startup_bench: misses the target {TARGET_RATIO}: {', '.join(missed)}",
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except BenchError as error:
        print(f"startup_bench: {error}", file=sys.stderr)
        sys.exit(1)
