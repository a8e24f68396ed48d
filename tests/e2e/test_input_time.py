"""A busy machine does not slow the stopwatch down: with the accessibility
bridge holding keys back as for a screen reader, and both cores loaded by
busy processes, real Escape pairs and real Start/Stop click pairs sent
through XTEST give an elapsed time equal to the X server's own interval of
the two key-downs, or of the two button releases (RECORD), within 1 ms. The
program's handlers run milliseconds after the input here; only the events'
own times can meet this. The start and end times of day show the same two
moments: their difference is the server's interval too."""

import argparse
import os
import sys
import time

import harness
from harness import check
from quendal_window import (MEASURING, STOPPED, parse_elapsed, parse_time_of_day, sleep_until,
                            started_window)

PAIRS = 3
INTERVAL_S = 1.0
TOLERANCE_MS = 1
# Each time of day is the wall clock read in its handler, truncated to the ms,
# less the event's age in whole ms: 1 ms either way, and room for a clock slew.
TIME_OF_DAY_TOLERANCE_MS = 2
MS_PER_DAY = 86400000
LEFT_BUTTON = 1
# The first XTEST key makes every client reload its keymap; not a key to time.
WARM_UP_KEY = "Shift_L"


def measure(window, start, stop):
    """One Start/Stop pair sent by start() and stop(); returns the elapsed count shown and
    the span between the start and end times of day."""
    started = start()
    window.wait_state(MEASURING, timeout=10.0, what="the measuring state")
    sleep_until(started + INTERVAL_S)
    stop()
    window.wait_state(STOPPED, timeout=10.0, what="the stopped state")
    span = (parse_time_of_day(window.text("Label2")) -
            parse_time_of_day(window.text("Label1"))) % MS_PER_DAY
    return parse_elapsed(window.text("Label3")), span


def check_pairs(what, pairs, times):
    shown = [elapsed for elapsed, _ in pairs]
    check(len(times) == 2 * len(pairs),
          f"the X server recorded {len(times)} {what}, expected {2 * len(pairs)}")
    server = [(times[2 * i + 1] - times[2 * i]) % 2**32 for i in range(len(pairs))]
    for index, ((elapsed, span), interval) in enumerate(zip(pairs, server)):
        check(abs(elapsed - interval) <= TOLERANCE_MS,
              f"pair {index + 1}: the window shows {elapsed} ms, the X server's {what} are "
              f"{interval} ms apart (all pairs: shown {shown}, server {server})")
        check(abs(span - interval) <= TIME_OF_DAY_TOLERANCE_MS,
              f"pair {index + 1}: the times of day are {span} ms apart, the X server's {what} "
              f"{interval} ms")
    return server


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--busy", type=int, default=os.cpu_count() or 2,
                        help="busy processes while the input is sent")
    args = parser.parse_args()
    harness.skip_without_xvfb()

    with started_window(args.program, "input-time-failure.png") as (session, program, window):
        session.listen_like_a_screen_reader()
        window.press(WARM_UP_KEY)
        time.sleep(0.3)
        recorder = harness.KeyRecorder(session.display_name)
        try:
            bound = 2 * PAIRS * (INTERVAL_S + 5.0) + 10.0
            with harness.BusyProcesses(args.busy, seconds=bound):
                keys = [measure(window, lambda: window.press("Escape"),
                                lambda: window.press("Escape")) for _ in range(PAIRS)]
                clicks = [measure(window, lambda: click_time(window, "Start"),
                                  lambda: click_time(window, "Stop")) for _ in range(PAIRS)]
        finally:
            recorder.close()
        key_server = check_pairs("Escape key-downs", keys,
                                 recorder.key_downs(window.keys.keycode("Escape")[0]))
        click_server = check_pairs("button releases", clicks,
                                   recorder.button_releases(LEFT_BUTTON))
        check(program.returncode() is None, "the program ended during the measurements")

    print(f"input time with {args.busy} busy processes: Escape pairs shown (elapsed, time-of-day "
          f"span) {keys} ms, X server {key_server} ms; click pairs shown {clicks} ms, X server "
          f"{click_server} ms")
    return 0


def click_time(window, button):
    """Clicks a button; returns about when the release was sent."""
    window.click(button)
    return time.monotonic()


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
