"""Start-up time of a Windows program under Wine against two baselines.

The baselines are the same window's controls made plainly (the same manifest,
controls and fonts, each control made in one call: the target) and a bare
Win32 window (the floor of any program with a window). Runs the three in turn
(the order rotates every round, so drift hits all alike) and measures the time
from just before the Wine loader is started to the MapNotify of the process's
top-level window on the X display, and the CPU time the process had used by
then (less sensitive to a busy machine than the wall time), then ends the
process. Prints a table and one JSON line with the medians, the minima and the
ratios to each baseline; exits 1 when the median misses the target.

Run inside a Wine session with a display, so that every start finds the
wineserver and the desktop process running:
  tools/with-wine --xvfb -- /usr/bin/python3 bench/startup/win32/startup_bench.py \\
      --wine /usr/lib/wine/wine64 --program build/windows/app/Quendal.exe \\
      --plain build/windows/bench/startup/win32/quendal_plain_controls.exe \\
      --baseline build/windows/bench/startup/win32/quendal_bare_window.exe [--runs 15]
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

# The CPU clock of a process is read as the Linux start-up benchmark reads it.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tests", "e2e"))
from harness import cpu_ms  # noqa: E402

TARGET_RATIO = 1.15
SKIP = 77  # CTest's SKIP_RETURN_CODE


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
    """The monotonic time at which the process's top-level window was mapped."""
    deadline = time.monotonic() + timeout
    while True:
        while dpy.pending_events():
            event = dpy.next_event()
            received = time.monotonic()
            if event.type == X.MapNotify and window_pid(dpy, event.window) == process.pid:
                return received
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise BenchError(f"no window mapped within {timeout} s")
        if process.poll() is not None:
            raise BenchError(f"exited with {process.returncode} before mapping a window")
        select.select([dpy.fileno()], [], [], min(remaining, 0.05))


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGKILL)
    process.wait(timeout=10)


def one_run(dpy, wine, exe, settle):
    """(ms from exec to the window's map, CPU ms of the process by then)."""
    drain(dpy)
    before = time.monotonic()
    process = subprocess.Popen([wine, exe], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        mapped = wait_map(dpy, process, 30.0)
        cpu = cpu_ms(process.pid)
    except BenchError as error:
        raise BenchError(f"{exe}: {error}") from None
    finally:
        stop(process)
        time.sleep(settle)  # let the wineserver finish with the ended process
    return (mapped - before) * 1000.0, cpu


NAMES = ("program", "plain", "baseline")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--wine", required=True,
                        help="the Wine loader for the programs' architecture")
    parser.add_argument("--program", required=True)
    parser.add_argument("--plain", required=True,
                        help="the same controls made plainly: the target's baseline")
    parser.add_argument("--baseline", required=True, help="a bare window")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--settle", type=float, default=0.3,
                        help="seconds of rest after each run")
    parser.add_argument("--report-only", action="store_true",
                        help="exit 0 even when the target is missed")
    args = parser.parse_args()
    if "DISPLAY" not in os.environ or "WINEPREFIX" not in os.environ:
        print("startup_bench: SKIP: run inside tools/with-wine --xvfb", file=sys.stderr)
        return SKIP

    dpy = xdisplay.Display()
    dpy.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    dpy.sync()
    paths = {"program": args.program, "plain": args.plain, "baseline": args.baseline}
    for path in paths.values():  # warm the page cache and Wine's own start
        one_run(dpy, args.wine, path, args.settle)
    samples = {name: [] for name in NAMES}
    for index in range(args.runs):
        shift = index % len(NAMES)
        for name in NAMES[shift:] + NAMES[:shift]:
            samples[name].append(one_run(dpy, args.wine, paths[name], args.settle))

    def summary(column, reduce):
        return {name: reduce(run[column] for run in runs) for name, runs in samples.items()}

    medians, minima, cpu = summary(0, statistics.median), summary(0, min), summary(1, statistics.median)
    ratios = {reference: {"median": medians["program"] / medians[reference],
                          "min": minima["program"] / minima[reference],
                          "cpu": cpu["program"] / cpu[reference]}
              for reference in ("plain", "baseline")}
    met = ratios["plain"]["median"] <= TARGET_RATIO
    load = [round(value, 2) for value in os.getloadavg()]
    print(f"start-up under Wine, {args.runs} runs each (load average {load[0]})")
    print(f"{'':18} {'median ms':>10} {'min ms':>8} {'CPU ms':>8}")
    for name in NAMES:
        print(f"{name:18} {medians[name]:10.1f} {minima[name]:8.1f} {cpu[name]:8.1f}  "
              f"{paths[name]}")
    for reference, label in (("plain", "ratio to plain"), ("baseline", "ratio to bare")):
        r = ratios[reference]
        print(f"{label:18} {r['median']:10.3f} {r['min']:8.3f} {r['cpu']:8.3f}"
              + (f"  (target <= {TARGET_RATIO} for the median)" if reference == "plain" else ""))
    print(json.dumps({
        "bench": "startup-windows", "runs": args.runs, "load_average": load,
        "paths": paths,
        "map_ms": {name: round(value, 2) for name, value in medians.items()},
        "min_ms": {name: round(value, 2) for name, value in minima.items()},
        "cpu_ms": {name: round(value, 2) for name, value in cpu.items()},
        "ratios": {reference: {key: round(value, 3) for key, value in r.items()}
                   for reference, r in ratios.items()},
        "target_ratio": TARGET_RATIO, "met": met,
        "samples_map_cpu_ms": {name: [[round(ms, 2), round(c, 2)] for ms, c in runs]
                               for name, runs in samples.items()}}))
    if not met and not args.report_only:
        print(f"startup_bench: {ratios['plain']['median']:.3f} times the plain controls misses "
              f"the target {TARGET_RATIO}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except BenchError as error:
        print(f"startup_bench: {error}", file=sys.stderr)
        sys.exit(1)
