"""Startup time and peak memory of the program against a bare Qt window.

Runs the program and the baseline alternately on one private Xvfb display
(order flipped every round, so drift hits both alike), measures the time from
just before exec to the X server's MapNotify of the program's top-level window
and, after a short settle, the peak resident set size (VmHWM), then kills it.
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
from harness import HarnessError  # noqa: E402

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
    drain(session.display)
    before = time.monotonic()
    program = session.launch([path])
    try:
        mapped = wait_map(session, program, 30.0)
        time.sleep(settle)
        rss = harness.peak_rss_kib(program.pid)
    finally:
        program.stop()
    return (mapped - before) * 1000.0, rss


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

    medians = {name: (statistics.median(ms for ms, _ in runs),
                      statistics.median(rss for _, rss in runs))
               for name, runs in samples.items()}
    startup_ratio = medians["program"][0] / medians["baseline"][0]
    rss_ratio = medians["program"][1] / medians["baseline"][1]

    print(f"startup and memory, {args.runs} runs each, median"
          f"{' (accessibility on)' if args.accessibility else ''}")
    print(f"{'':10} {'exec->map ms':>13} {'peak RSS MiB':>13}")
    for name in ("program", "baseline"):
        print(f"{name:10} {medians[name][0]:13.1f} {medians[name][1] / 1024:13.1f}")
    print(f"{'ratio':10} {startup_ratio:13.3f} {rss_ratio:13.3f}   "
          f"(target <= {TARGET_RATIO})")
    print(json.dumps({
        "bench": "startup", "runs": args.runs, "accessibility": args.accessibility,
        "program_map_ms": round(medians["program"][0], 2),
        "baseline_map_ms": round(medians["baseline"][0], 2),
        "program_rss_kib": medians["program"][1], "baseline_rss_kib": medians["baseline"][1],
        "startup_ratio": round(startup_ratio, 3), "rss_ratio": round(rss_ratio, 3),
        "target_ratio": TARGET_RATIO,
        "met": startup_ratio <= TARGET_RATIO and rss_ratio <= TARGET_RATIO,
        "samples": {name: [[round(ms, 2), rss] for ms, rss in runs]
                    for name, runs in samples.items()}}))
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
