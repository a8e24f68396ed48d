"""A busy machine does not slow the stopwatch down: with the accessibility
bridge holding keys back as for a screen reader, and both cores loaded by
busy processes, real Escape pairs sent
through XTEST give an elapsed time equal to the X server's own interval of
the two key-downs (RECORD), within 1 ms. The program's handlers run
milliseconds after the keys here; only the keys' own times can meet this."""

import argparse
import os
import sys
import time

import harness
from harness import check
from quendal_window import MEASURING, STOPPED, parse_elapsed, sleep_until, started_window

PAIRS = 3
INTERVAL_S = 1.0
TOLERANCE_MS = 1
# The first XTEST key makes every client reload its keymap; not a key to time.
WARM_UP_KEY = "Shift_L"


def measure(window):
    """One Escape pair; returns the elapsed count the window shows."""
    started = window.press("Escape")
    window.wait_state(MEASURING, timeout=10.0, what="the measuring state")
    sleep_until(started + INTERVAL_S)
    window.press("Escape")
    window.wait_state(STOPPED, timeout=10.0, what="the stopped state")
    return parse_elapsed(window.text("Label3"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--busy", type=int, default=os.cpu_count() or 2,
                        help="busy processes while the keys are sent")
    args = parser.parse_args()
    harness.skip_without_xvfb()

    with started_window(args.program, "key-time-failure.png") as (session, program, window):
        session.listen_like_a_screen_reader()
        window.press(WARM_UP_KEY)
        time.sleep(0.3)
        recorder = harness.KeyRecorder(session.display_name)
        try:
            with harness.BusyProcesses(args.busy, seconds=PAIRS * (INTERVAL_S + 5.0) + 10.0):
                shown = [measure(window) for _ in range(PAIRS)]
        finally:
            recorder.close()
        downs = recorder.key_downs(window.keys.keycode("Escape")[0])
        check(len(downs) == 2 * PAIRS,
              f"the X server recorded {len(downs)} Escape key-downs, expected {2 * PAIRS}")
        server = [(downs[2 * i + 1] - downs[2 * i]) % 2**32 for i in range(PAIRS)]
        for index, (elapsed, interval) in enumerate(zip(shown, server)):
            check(abs(elapsed - interval) <= TOLERANCE_MS,
                  f"pair {index + 1}: the window shows {elapsed} ms, the X server's key-downs "
                  f"are {interval} ms apart (all pairs: shown {shown}, server {server})")
        check(program.returncode() is None, "the program ended during the measurements")

    print(f"key time: {PAIRS} Escape pairs with {args.busy} busy processes, shown {shown} ms, "
          f"X server intervals {server} ms")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
