"""The error box for a very long beat text: how soon it appears and what it
costs in memory, against the same box for a short text in the same run.

On a private Xvfb display (accessibility bus on, as the end-to-end tests run)
the program is brought to the stopped state; then, first with a one-word beat
text and then with a pasted text of --length characters, Calc is clicked
--runs times: the time from the click (XTEST button press sent) to the
MapNotify of the box is recorded, and the box is dismissed with Return. Peak
resident set sizes (VmHWM) are read when the window is idle, after the paste
and after the boxes, which tells the beat box's own share from the error
box's. The first long Calc also repaints the beat box as it loses the focus;
the worst time shows it. Prints a table and one JSON line, and exits with 1
when a target is missed (every box within 100 ms, peak memory within twice the
idle window's) unless --report-only is given.

Usage: /usr/bin/python3 bench/startup/long_input_bench.py --program build/dev/app/Quendal \\
           [--runs 10] [--length 1000000] [--report-only]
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
from quendal_window import QuendalWindow  # noqa: E402

TARGET_BOX_MS = 100.0
TARGET_MEMORY_RATIO = 2.0


def centre(window, control):
    node = window.edit if control == "Edit" else window.buttons[control]
    box = window.ui.atspi.Component.get_extents(node, window.ui.atspi.CoordType.SCREEN)
    return box.x + box.width // 2, box.y + box.height // 2


def press_button_at(session, point):
    """A real click; returns time.monotonic() just before the button press was sent."""
    from Xlib import X
    from Xlib.ext import xtest
    xtest.fake_input(session.display, X.MotionNotify, x=point[0], y=point[1])
    session.display.sync()
    time.sleep(0.05)  # let the pointer land first, as a hand does
    sent = time.monotonic()
    xtest.fake_input(session.display, X.ButtonPress, 1)
    session.display.sync()
    xtest.fake_input(session.display, X.ButtonRelease, 1)
    session.display.sync()
    return sent


def box_times(session, program, window, runs):
    """Milliseconds from each Calc click to the error box's MapNotify."""
    calc = centre(window, "Calc")
    times = []
    for _ in range(runs):
        session.watch_maps()
        clicked = press_button_at(session, calc)
        box, mapped = session.wait_map(program.pid, 120.0)
        times.append((mapped - clicked) * 1000.0)
        session.focus(box)
        window.press("Return")
        session.wait_map(program.pid, 120.0, unmap=True)
        window.wait_focus("Calc", timeout=30.0, when="after OK")
        time.sleep(0.2)
    return times


def fill_edit(session, window, text):
    """Pastes text into the beat box; returns the seconds from Ctrl+V to all of it there."""
    session.set_clipboard(text)
    session.click(*centre(window, "Edit"))
    window.wait_focus("Edit")
    window.press("ctrl+a")
    started = window.press("ctrl+v")
    text_of = window.ui.atspi.Text
    harness.wait_until(lambda: text_of.get_character_count(window.edit) == len(text), 300.0,
                       f"the beat box to hold {len(text)} characters")
    return time.monotonic() - started


def missed_targets(worst_box_ms, memory_ratio):
    """The targets the figures miss, each with what was measured."""
    missed = []
    if worst_box_ms > TARGET_BOX_MS:
        missed.append(f"every box within {TARGET_BOX_MS:.0f} ms: "
                      f"the worst took {worst_box_ms:.1f} ms")
    if memory_ratio > TARGET_MEMORY_RATIO:
        missed.append(f"peak memory within {TARGET_MEMORY_RATIO}x the idle window's: "
                      f"{memory_ratio:.2f}x")
    return missed


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--length", type=int, default=1_000_000)
    parser.add_argument("--report-only", action="store_true",
                        help="print the figures but exit 0 when a target is missed")
    args = parser.parse_args()
    harness.skip_without_xvfb()
    harness.skip_without_xclip()

    with harness.Session() as session:
        program = session.launch([args.program])
        window = QuendalWindow(session, program)
        window.wait_focus("Start")
        window.measure_by_escape()

        fill_edit(session, window, "x")
        short = box_times(session, program, window, args.runs)
        idle_kib = harness.peak_rss_kib(program.pid)

        long_text = ("8 beats, " * (args.length // 9 + 1))[:args.length]
        paste_s = fill_edit(session, window, long_text)
        time.sleep(1.0)  # the beat box paints its new text
        pasted_kib = harness.peak_rss_kib(program.pid)
        long = box_times(session, program, window, args.runs)
        peak_kib = harness.peak_rss_kib(program.pid)
        program.stop()

    short_ms, long_ms = statistics.median(short), statistics.median(long)
    ratio = peak_kib / idle_kib
    missed = missed_targets(max(long), ratio)
    load = [round(value, 2) for value in os.getloadavg()]
    print(f"error box for a {args.length}-character beat text, {args.runs} runs "
          f"(load average {load[0]})")
    print(f"{'':40} {'value':>10}")
    print(f"{'box after Calc, one-word text (ms)':40} {short_ms:10.1f}   (median)")
    print(f"{'box after Calc, long text (ms)':40} {long_ms:10.1f}   (median)")
    print(f"{'  worst, every box (ms)':40} {max(long):10.1f}   (target <= {TARGET_BOX_MS:.0f})")
    print(f"{'  ratio long / one-word':40} {long_ms / short_ms:10.2f}")
    print(f"{'paste of the long text (s)':40} {paste_s:10.2f}   (diagnostic)")
    print(f"{'peak RSS idle (MiB)':40} {idle_kib / 1024:10.1f}")
    print(f"{'peak RSS after the paste (MiB)':40} {pasted_kib / 1024:10.1f}")
    print(f"{'peak RSS after the boxes (MiB)':40} {peak_kib / 1024:10.1f}   (ratio {ratio:.2f}; "
          f"target <= {TARGET_MEMORY_RATIO})")
    print(f"{'  of it the boxes (MiB)':40} {(peak_kib - pasted_kib) / 1024:10.1f}")
    print(json.dumps({
        "bench": "long_input", "runs": args.runs, "length": args.length, "load_average": load,
        "box_short_ms": [round(t, 1) for t in short], "box_long_ms": [round(t, 1) for t in long],
        "median_box_long_ms": round(long_ms, 1), "median_box_short_ms": round(short_ms, 1),
        "paste_s": round(paste_s, 2), "peak_rss_idle_kib": idle_kib,
        "peak_rss_pasted_kib": pasted_kib, "peak_rss_kib": peak_kib,
        "memory_ratio": round(ratio, 3),
        "met": not missed}))
    for target in missed:
        print(f"MISSED: {target}", file=sys.stderr)
    return 1 if missed and not args.report_only else 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
