"""End to end: one measurement done with the keyboard only, as a person does
it, on the real program under a bare X server; what the window shows is read
back over the accessibility bus and the rate is checked against the core."""

import argparse
import os
import re
import sys
import time

import harness
from harness import check
from quendal_window import (MEASURING, STOPPED, TIME_OF_DAY, CalcProbe, parse_elapsed,
                            sleep_until, started_window)

INTERVAL = 2.0  # seconds between the two Escapes
TOLERANCE_MS = 100  # a functional check; the accuracy has its own benchmark
BEATS = "8"


def start_and_stop(window):
    """Escape, about two seconds, Escape; returns the sender's interval in ms."""
    started = window.press("Escape")
    window.wait_state(MEASURING, what="the measuring state after Escape")
    # Start was pressed by Escape while it had the focus: disabling it hands
    # the focus to the window itself.
    window.wait_focus("window", when="after Escape pressed Start while Start had the focus")
    check(window.shown("Label1"), "the start time is not shown while measuring")
    check(TIME_OF_DAY.match(window.text("Label1")),
          f"start time {window.text('Label1')!r} is not HH:MM:SS.ZZZ")
    check(not window.shown("Label3"), "the elapsed time is shown while measuring")
    sleep_until(started + INTERVAL)
    stopped = window.press("Escape")
    window.wait_state(STOPPED, what="the stopped state after the second Escape")
    window.wait_focus("window", when="after the second Escape (the window had the focus)")
    return (stopped - started) * 1000.0


def enter_beats_and_calc(window):
    """Tab to the edit box, type the count, Tab to Calc, Space."""
    # From the window itself Tab goes to the first enabled control; Stop is
    # disabled, so the order is Start, End, the edit box, Calc.
    for holder in ("Start", "End", "Edit"):
        window.press("Tab")
        window.wait_focus(holder)
    window.keys.type_text(BEATS)
    harness.wait_until(lambda: window.edit_text() == BEATS, 5.0, f"the edit box to show {BEATS}")
    window.press("Tab")
    window.wait_focus("Calc")
    window.press("space")
    return harness.wait_until(lambda: window.text("Label10"), 5.0, "a rate in Label10")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--calcprobe", required=True)
    parser.add_argument("--screenshot", help="where to save a picture of the window after Calc")
    args = parser.parse_args()
    harness.skip_without_xvfb()
    probe = CalcProbe(args.calcprobe)

    with started_window(args.program, "measurement-failure.png") as (session, program, window):
        check(window.text("Label10") == "", "the rate is not empty at first")
        check(not window.shown("Label1"), "the start time is shown before any measurement")

        sent_ms = start_and_stop(window)
        elapsed_text = window.text("Label3")
        elapsed = parse_elapsed(elapsed_text)
        check(abs(elapsed - sent_ms) <= TOLERANCE_MS,
              f"the window shows {elapsed_text!r} for an interval of {sent_ms:.1f} ms")
        check(window.shown("Label2") and window.shown("Label3"),
              "the end and elapsed times are not shown after Stop")
        check(TIME_OF_DAY.match(window.text("Label2")),
              f"end time {window.text('Label2')!r} is not HH:MM:SS.ZZZ")

        rate = enter_beats_and_calc(window)
        separators = re.sub(r"\d", "", rate)
        decimal = separators[-1] if separators else "."
        expected = probe.rate(BEATS, elapsed, decimal)
        check(rate == expected, f"the window shows rate {rate!r} for {BEATS} beats over "
              f"{elapsed} ms; the core computes {expected!r}")
        check(window.state() == STOPPED, f"Calc changed the state: {window.state()}")

        if args.screenshot:
            time.sleep(0.2)  # let the last repaint reach the screen
            session.screenshot(args.screenshot, window.window)

        # Back from Calc to End: Shift+Tab passes the edit box.
        for holder in ("Edit", "End"):
            window.press("shift+Tab")
            window.wait_focus(holder)
        window.press("space")
        code = program.wait(10.0)
        check(code == 0, f"exit code {code} after End, expected 0; output:\n{program.output()}")

    print(f"measurement: sent {sent_ms:.1f} ms, window shows {elapsed_text!r}, "
          f"rate {rate} == core {expected}")
    if args.screenshot:
        print(f"screenshot: {os.path.abspath(args.screenshot)}")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
