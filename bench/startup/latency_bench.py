"""Key-to-reading accuracy: how far the elapsed time the window shows lies
from the interval between two real Escape key events.

On a private Xvfb display, one process sends Escape through XTEST, waits
until 1000 ms after that key reached the server, sends Escape again and
records when each key-down was confirmed by the server. The window's elapsed
text is read over the accessibility bus after each Stop. Reports the median
and worst absolute error in ms as a table and one JSON line.

Usage: /usr/bin/python3 bench/startup/latency_bench.py --program build/dev/app/Quendal \\
           [--runs 20] [--interval 1000]
"""

import argparse
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "e2e"))
import harness  # noqa: E402
from quendal_window import MEASURING, STOPPED, QuendalWindow, parse_elapsed, sleep_until  # noqa

TARGET_WORST_MS = 2.0
TARGET_MEDIAN_MS = 1.0


def one_measurement(window, interval_s):
    """Returns (interval the sender measured in ms, elapsed count shown)."""
    started = window.press("Escape")
    # Confirm the start early, then leave the program alone until Stop.
    window.wait_state(MEASURING, what="the measuring state")
    sleep_until(started + interval_s)
    stopped = window.press("Escape")
    window.wait_state(STOPPED, what="the stopped state")
    return (stopped - started) * 1000.0, parse_elapsed(window.text("Label3"))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--interval", type=float, default=1000.0, help="ms between the keys")
    args = parser.parse_args()
    harness.skip_without_xvfb()

    results = []
    with harness.Session() as session:
        program = session.launch([args.program])
        window = QuendalWindow(session, program)
        window.wait_focus("Start")
        for _ in range(args.runs):
            results.append(one_measurement(window, args.interval / 1000.0))
            time.sleep(0.2)
        program.stop()

    errors = [shown - sent for sent, shown in results]
    absolute = [abs(error) for error in errors]
    median, worst = statistics.median(absolute), max(absolute)
    print(f"key-to-reading accuracy, {args.runs} measurements of {args.interval:.0f} ms")
    print(f"{'':22} {'ms':>8}")
    print(f"{'median |error|':22} {median:8.2f}   (target <= {TARGET_MEDIAN_MS})")
    print(f"{'worst |error|':22} {worst:8.2f}   (target <= {TARGET_WORST_MS})")
    print(f"{'mean error (shown-sent)':22} {statistics.mean(errors):8.2f}")
    print(json.dumps({
        "bench": "latency", "runs": args.runs, "interval_ms": args.interval,
        "median_abs_error_ms": round(median, 3), "worst_abs_error_ms": round(worst, 3),
        "mean_error_ms": round(statistics.mean(errors), 3),
        "met": median <= TARGET_MEDIAN_MS and worst <= TARGET_WORST_MS,
        "samples": [[round(sent, 3), shown] for sent, shown in results]}))
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
