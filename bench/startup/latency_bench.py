"""Key-to-reading accuracy: how far the elapsed time the window shows lies
from the interval between two real Escape key events.

On a private Xvfb display, one process sends Escape through XTEST, waits
until 1000 ms after that key was sent, sends Escape again and records when
each key-down was sent. The window's elapsed text is read over the
accessibility bus after each Stop. Reports the median and worst absolute
error in ms as a table and one JSON line, against the interval the sender
measured and against the X server's own timestamps of the two key-downs
(whole ms, RECORD extension): the latter is the key-to-reading error of the
program itself, free of the sender's and the server's delays. --load N keeps
N busy processes running for the whole run, as on a loaded machine. An
accessibility event listener is registered, as a screen reader does, so that
Qt's bridge holds every key back until the registry answers.

Usage: /usr/bin/python3 bench/startup/latency_bench.py --program build/dev/app/Quendal \\
           [--runs 20] [--interval 1000] [--load 2]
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
TARGET_SERVER_WORST_MS = 1.0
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
    parser.add_argument("--load", type=int, default=0, metavar="N",
                        help="busy processes running for the whole run")
    parser.add_argument("--no-screen-reader", action="store_true",
                        help="register no accessibility event listener, so that Qt's bridge "
                             "does not hold keys back")
    parser.add_argument("--no-warm-up", action="store_true",
                        help="measure from the very first XTEST key (see WARM_UP_KEY)")
    args = parser.parse_args()
    harness.skip_without_xvfb()

    results = []
    # Bounded, in case the run hangs: each measurement takes about interval + 0.5 s.
    busy_seconds = args.runs * (args.interval / 1000.0 + 5.0) + 60.0
    with harness.Session() as session, harness.BusyProcesses(args.load, busy_seconds):
        program = session.launch([args.program])
        window = QuendalWindow(session, program)
        window.wait_focus("Start")
        if not args.no_screen_reader:
            session.listen_like_a_screen_reader()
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
        load = [round(value, 2) for value in os.getloadavg()]

    errors = [shown - sent for sent, shown in results]
    absolute = [abs(error) for error in errors]
    median, worst = statistics.median(absolute), max(absolute)
    server_errors = [abs(shown - ms) for (_, shown), ms in zip(results, server) if ms is not None]
    server_median = statistics.median(server_errors) if server_errors else None
    server_worst = max(server_errors) if server_errors else None
    listener = "no" if args.no_screen_reader else "an"
    print(f"key-to-reading accuracy, {args.runs} measurements of {args.interval:.0f} ms, "
          f"{args.load} busy processes, {listener} accessibility listener "
          f"(load average {load[0]})")
    print(f"{'':34} {'ms':>8}")
    print(f"{'median |shown - sent|':34} {median:8.2f}   (target <= {TARGET_MEDIAN_MS})")
    print(f"{'worst |shown - sent|':34} {worst:8.2f}   (target <= {TARGET_WORST_MS})")
    print(f"{'mean shown - sent':34} {statistics.mean(errors):8.2f}")
    if server_errors:
        print(f"{'median |shown - X server interval|':34} {server_median:8.2f}")
        print(f"{'worst |shown - X server interval|':34} {server_worst:8.2f}   "
              f"(target <= {TARGET_SERVER_WORST_MS})")
    else:
        print("the X server's key timestamps were not all recorded")
    print(json.dumps({
        "bench": "latency", "runs": args.runs, "interval_ms": args.interval,
        "busy_processes": args.load, "screen_reader": not args.no_screen_reader,
        "load_average": load,
        "median_abs_error_ms": round(median, 3), "worst_abs_error_ms": round(worst, 3),
        "mean_error_ms": round(statistics.mean(errors), 3),
        "met": median <= TARGET_MEDIAN_MS and worst <= TARGET_WORST_MS,
        "server_median_abs_error_ms": server_median, "server_worst_abs_error_ms": server_worst,
        "server_met": server_worst is not None and server_worst <= TARGET_SERVER_WORST_MS,
        "samples_sent_shown_server": [[round(sent, 3), shown, ms]
                                      for (sent, shown), ms in zip(results, server)]}))
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
