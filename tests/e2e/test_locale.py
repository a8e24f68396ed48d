"""Separators from the C library's locale: under LC_ALL=ar_EG.UTF-8 (compiled
into the build tree, found through LOCPATH) the window writes the C library's
"." and "," there, not Arabic separators, and reads the beat count "7.5"."""

import argparse
import re
import sys
import harness
from harness import check
from quendal_window import CalcProbe, calc_by_mouse_then_end, parse_elapsed, started_window

BEATS = "7.5"
INTERVAL = 1.2  # seconds: long enough for a thousands separator in the elapsed text


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--calcprobe", required=True)
    parser.add_argument("--locpath", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()
    probe = CalcProbe(args.calcprobe)
    environment = {"LC_ALL": "ar_EG.UTF-8", "LOCPATH": args.locpath}

    with started_window(args.program, "locale-failure.png", environment) as (_, program, window):
        window.measure_by_escape(INTERVAL)
        start, elapsed_text = window.text("Label1"), window.text("Label3")
        check(re.fullmatch(r"\d\d:\d\d:\d\d\.\d{3}", start), f"start time {start!r}")
        check(re.fullmatch(r"\d,\d{3} msec", elapsed_text), f"elapsed text {elapsed_text!r}")
        elapsed = parse_elapsed(elapsed_text)

        rate = calc_by_mouse_then_end(window, program, probe, BEATS, elapsed)
    print(f"locale: ar_EG wrote {start} and {elapsed_text!r}, read {BEATS} as rate {rate}")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
