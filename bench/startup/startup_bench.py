"""Startup time and peak memory of the program against a bare Qt window.

Runs the program and the baseline alternately on one private Xvfb display
(order flipped every round, so drift hits both alike), measures the time from
exec (taken in the child just before it) to the MapNotify of the program's
top-level window and, after a short settle, the peak resident set size
(VmHWM), then kills it.
Prints a table and one JSON line with the medians and the ratios.

Usage: /usr/bin/python3 bench/startup/startup_bench.py \\
           --program build/dev/app/Quendal \\
           --baseline build/dev/bench/startup/quendal_bare_window [--runs 10]
"""

import argparse
import json
import os
import select
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "e2e"))
import harness  # noqa: E402
from harness import HarnessError, cpu_ms  # noqa: E402

TARGET_RATIO = 1.15


def watch_maps(session):
    from Xlib import X
    root = session.display.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    session.display.sync()


def drain(display):
    while display.pending_events():
        display.next_event()


def wait_map(session, program, timeout):
    """The monotonic time at which the program's top-level window was mapped."""
    from Xlib import X
    display = session.display
    deadline = time.monotonic() + timeout
    while True:
        while display.pending_events():
            event = display.next_event()
            received = time.monotonic()
            if event.type == X.MapNotify and session.window_pid(event.window) == program.pid:
                return received
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise HarnessError(f"{program.name} mapped no window within {timeout} s")
        if program.returncode() is not None:
            raise HarnessError(f"{program.name} exited with {program.returncode()} before "
                               f"mapping its window:\n{program.output()}")
        select.select([display.fileno()], [], [], min(remaining, 0.05))


def one_run(session, path, settle):
    """Returns (exec-to-map ms, CPU ms until the map was seen, peak RSS KiB)."""
    drain(session.display)
    program = session.launch([path])
    try:
        mapped = wait_map(session, program, 30.0)
        cpu = cpu_ms(program.pid)
        time.sleep(settle)
        rss = harness.peak_rss_kib(program.pid)
    finally:
        program.stop()
    return (mapped - program.exec_time) * 1000.0, cpu, rss


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--baseline", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--settle", type=float, default=0.5,
                        help="seconds between the map and reading the peak RSS")
    parser.add_argument("--accessibility", action="store_true",
                        help="run with the accessibility bus on (both programs then serve AT-SPI)")
    args = parser.parse_args()
    harness.skip_without_xvfb()

    samples = {"program": [], "baseline": []}
    paths = {"program": args.program, "baseline": args.baseline}
    with harness.Session(accessibility=args.accessibility) as session:
        watch_maps(session)
        one_run(session, args.baseline, 0.1)  # warm the page cache for both
        one_run(session, args.program, 0.1)
        for index in range(args.runs):
            order = ("program", "baseline") if index % 2 == 0 else ("baseline", "program")
            for name in order:
                samples[name].append(one_run(session, paths[name], args.settle))

    medians = {name: [statistics.median(run[column] for run in runs) for column in range(3)]
               for name, runs in samples.items()}
    ratios = [medians["program"][column] / medians["baseline"][column] for column in range(3)]
    startup_ratio, rss_ratio = ratios[0], ratios[2]

    load = [round(value, 2) for value in os.getloadavg()]
    print(f"startup and memory, {args.runs} runs each, median"
          f"{' (accessibility on)' if args.accessibility else ''} (load average {load[0]})")
    print(f"{'':10} {'exec->map ms':>13} {'CPU ms':>8} {'peak RSS MiB':>13}")
    for name in ("program", "baseline"):
        map_ms, cpu, rss = medians[name]
        print(f"{name:10} {map_ms:13.1f} {cpu:8.1f} {rss / 1024:13.1f}")
    print(f"{'ratio':10} {ratios[0]:13.3f} {ratios[1]:8.3f} {ratios[2]:13.3f}   "
          f"(target <= {TARGET_RATIO} for time and RSS; CPU is a diagnostic)")
    print(json.dumps({
        "bench": "startup", "runs": args.runs, "accessibility": args.accessibility,
        "load_average": load,
        "program_map_ms": round(medians["program"][0], 2),
        "baseline_map_ms": round(medians["baseline"][0], 2),
        "program_cpu_ms": round(medians["program"][1], 2),
        "baseline_cpu_ms": round(medians["baseline"][1], 2),
        "program_rss_kib": medians["program"][2], "baseline_rss_kib": medians["baseline"][2],
        "startup_ratio": round(startup_ratio, 3), "cpu_ratio": round(ratios[1], 3),
        "rss_ratio": round(rss_ratio, 3), "target_ratio": TARGET_RATIO,
        "met": startup_ratio <= TARGET_RATIO and rss_ratio <= TARGET_RATIO,
        "samples_map_cpu_rss": {name: [[round(ms, 2), round(cpu, 2), rss] for ms, cpu, rss in runs]
                                for name, runs in samples.items()}}))
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
