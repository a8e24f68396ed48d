"""End to end with the mouse: one measurement done by clicking, on the real
program under a bare X server; only the beat count is typed."""

import argparse
import sys
import time

import harness
from quendal_window import (MEASURING, STOPPED, CalcProbe, calc_by_mouse_then_end, parse_elapsed,
                            started_window)

BEATS = "8"
INTERVAL = 1.0  # seconds between the two clicks


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--calcprobe", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()
    probe = CalcProbe(args.calcprobe)

    with started_window(args.program, "mouse-failure.png") as (_, program, window):
        window.click("Start")
        window.wait_state(MEASURING, what="the measuring state after clicking Start")
        # The clicked button is disabled under the pointer: no control keeps the focus.
        window.wait_focus("window", when="after Start was clicked")
        time.sleep(INTERVAL)
        window.click("Stop")
        window.wait_state(STOPPED, what="the stopped state after clicking Stop")
        elapsed = parse_elapsed(window.text("Label3"))

        rate = calc_by_mouse_then_end(window, program, probe, BEATS, elapsed)
    print(f"mouse: {elapsed} ms, rate {rate} as the core computes, End clicked, exit code 0")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
