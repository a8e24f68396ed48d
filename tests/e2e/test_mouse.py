"""End to end with the mouse: one measurement done by clicking, on the real
program under a bare X server; only the beat count is typed."""

import argparse
import sys
import time

import harness
from harness import check
from quendal_window import MEASURING, STOPPED, CalcProbe, parse_elapsed, started_window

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

        window.click("Edit")
        window.wait_focus("Edit", when="after clicking into the beat box")
        window.keys.type_text(BEATS)
        harness.wait_until(lambda: window.edit_text() == BEATS, 5.0, f"the edit box to show {BEATS}")
        window.click("Calc")
        rate = harness.wait_until(lambda: window.text("Label10"), 5.0, "a rate in Label10")
        expected = probe.rate(BEATS, elapsed, ".")
        check(rate == expected, f"the window shows rate {rate!r} for {BEATS} beats over "
              f"{elapsed} ms; the core computes {expected!r}")

        window.click("End")
        code = program.wait(10.0)
        check(code == 0, f"exit code {code} after End, expected 0; output:\n{program.output()}")
    print(f"mouse: {elapsed} ms, rate {rate} == core {expected}, End clicked, exit code 0")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
