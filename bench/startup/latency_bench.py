"""Key-to-reading accuracy: how far the elapsed time the window shows lies
from the interval between two real Escape key events.

On a private Xvfb display, one process sends Escape through XTEST, waits
until 1000 ms after that key was sent, sends Escape again and records when
each key-down was sent. The window's elapsed text is read over the
accessibility bus after each Stop. Reports the median and worst absolute
error in ms as a table and one JSON line. As a diagnostic it also records the
X server's own timestamps of the two key-downs (whole ms, RECORD extension),
which tells delays in the server and the system apart from the program's.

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
# The first key an XTEST client sends makes the X server switch its core
# keyboard to the XTEST device, and every client then reloads its keymap in
# some twenty round trips (XkbNewKeyboardNotify). A user's own keyboard does
# not switch, so one key the window ignores is sent before measuring.
WARM_UP_KEY = "Shift_L"


def one_measurement(window, interval_s):
    """Returns (interval the sender measured in ms, elapsed count shown)."""
    started = window.press("Escape")
    # Confirm the start early, then leave the program alone until Stop.
    window.wait_state(MEASURING, what="the measuring state")
    sleep_until(started + interval_s)
    stopped = window.press("Escape")
    window.wait_state(STOPPED, what="the stopped state")
    return (stopped - started) * 1000.0, parse_elapsed(window.text("Label3"))


def server_intervals(recorder, keycode, runs):
    """The server's interval of each Start/Stop pair of key-downs, in ms."""
    downs = recorder.key_downs(keycode)
    if len(downs) != 2 * runs:
        return [None] * runs
    return [(downs[2 * i + 1] - downs[2 * i]) % 2**32 for i in range(runs)]


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--interval", type=float, default=1000.0, help="ms between the keys")
    parser.add_argument("--no-warm-up", action="store_true",
                        help="measure from the very first XTEST key (see WARM_UP_KEY)")
    args = parser.parse_args()
    harness.skip_without_xvfb()

    results = []
    with harness.Session() as session:
        program = session.launch([args.program])
        window = QuendalWindow(session, program)
        window.wait_focus("Start")
        if not args.no_warm_up:
            window.press(WARM_UP_KEY)
            time.sleep(0.3)
        recorder = harness.KeyRecorder(session.display_name)
        try:
            for _ in range(args.runs):
                results.append(one_measurement(window, args.interval / 1000.0))
                time.sleep(0.2)
        finally:
            recorder.close()
        server = server_intervals(recorder, window.keys.keycode("Escape")[0], args.runs)
        program.stop()

    errors = [shown - sent for sent, shown in results]
    absolute = [abs(error) for error in errors]
    median, worst = statistics.median(absolute), max(absolute)
    server_errors = [abs(shown - ms) for (_, shown), ms in zip(results, server) if ms is not None]
    load = [round(value, 2) for value in os.getloadavg()]
    print(f"key-to-reading accuracy, {args.runs} measurements of {args.interval:.0f} ms "
          f"(load average {load[0]})")
    print(f"{'':32} {'ms':>8}")
    print(f"{'median |shown - sent|':32} {median:8.2f}   (target <= {TARGET_MEDIAN_MS})")
    print(f"{'worst |shown - sent|':32} {worst:8.2f}   (target <= {TARGET_WORST_MS})")
    print(f"{'mean shown - sent':32} {statistics.mean(errors):8.2f}")
    if server_errors:
        print(f"{'worst |shown - X server interval|':32} {max(server_errors):8.2f}   (diagnostic)")
    print(json.dumps({
        "bench": "latency", "runs": args.runs, "interval_ms": args.interval,
        "load_average": load,
        "median_abs_error_ms": round(median, 3), "worst_abs_error_ms": round(worst, 3),
        "mean_error_ms": round(statistics.mean(errors), 3),
        "met": median <= TARGET_MEDIAN_MS and worst <= TARGET_WORST_MS,
        "samples_sent_shown_server": [[round(sent, 3), shown, ms]
                                      for (sent, shown), ms in zip(results, server)]}))
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
