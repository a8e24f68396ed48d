"""The three readings of a measurement agree: over many short measurements
in a row, started and stopped by real Escape keys, the end time of day less
the start time of day (modulo a day) is the elapsed count shown, to the ms.
Each time of day and the count come from two clocks cut to the ms apart, so
without the rule that ties them together about every other measurement is
1 ms off."""

import argparse
import sys

import harness
from harness import check
from quendal_window import (MEASURING, STOPPED, parse_elapsed, parse_time_of_day, sleep_until,
                            started_window)

MEASUREMENTS = 30
MS_PER_DAY = 86400000
# Short measurements, of lengths spread over 100-300 ms.
SHORTEST_S = 0.1
LENGTH_STEP_S = 0.007
LENGTH_STEPS = 29


def measure(window, seconds):
    """One Start/Stop pair by Escape; returns (start text, end text, elapsed count)."""
    started = window.press("Escape")
    window.wait_state(MEASURING, timeout=10.0, what="the measuring state")
    sleep_until(started + seconds)
    window.press("Escape")
    window.wait_state(STOPPED, timeout=10.0, what="the stopped state")
    return window.text("Label1"), window.text("Label2"), parse_elapsed(window.text("Label3"))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--measurements", type=int, default=MEASUREMENTS)
    parser.add_argument("--busy", type=int, default=0,
                        help="busy processes while the measurements run")
    args = parser.parse_args()
    harness.skip_without_xvfb()

    with started_window(args.program, "readings-agree-failure.png") as (session, program, window):
        lengths = [SHORTEST_S + LENGTH_STEP_S * (index * 11 % LENGTH_STEPS)
                   for index in range(args.measurements)]
        with harness.BusyProcesses(args.busy, seconds=args.measurements * 5.0 + 10.0):
            readings = [measure(window, seconds) for seconds in lengths]
        check(program.returncode() is None, "the program ended during the measurements")

    spans = [(parse_time_of_day(end) - parse_time_of_day(start)) % MS_PER_DAY
             for start, end, _ in readings]
    apart = [f"#{index + 1}: {start} to {end} is {span} ms, shown {elapsed} msec"
             for index, ((start, end, elapsed), span) in enumerate(zip(readings, spans))
             if span != elapsed]
    check(not apart, f"{len(apart)} of {len(readings)} measurements disagree: " + "; ".join(apart))
    print(f"readings agree in all {len(readings)} measurements ({args.busy} busy processes), "
          f"{min(spans)} to {max(spans)} ms")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
