"""The beat box and the error box with a very long beat text: how soon the
error box appears, how soon each key shows, and what it costs in memory.

For each kind of text (digits, letters, zero-width spaces U+200B, one letter
carrying combining acute accents U+0301) the program is started on a private
Xvfb display (accessibility bus on, as the end-to-end tests run) and brought
to the stopped state; then, first with a one-word beat text and then with a
pasted text of --length characters, Calc is clicked --runs times: the time
from the click (XTEST button press sent) to the MapNotify of the box is
recorded, and the box is dismissed with Return. With the long text in the
box, editing keys are pressed one by one, each timed from the key press sent
to the first repaint of the window that follows it (the X server's
DamageNotify). Peak resident set sizes (VmHWM) are read when the window is
idle, after the paste and after the boxes, which tells the beat box's own
share from the error box's. The first long Calc also repaints the beat box as
it loses the focus; the worst time shows it. Prints a table per text and one
JSON line, and exits with 1 when a target is missed (every box within 100 ms,
every key within 16 ms, peak memory within twice the idle window's) unless
--report-only is given.

Usage: /usr/bin/python3 bench/startup/long_input_bench.py --program build/dev/app/Quendal \\
           [--runs 10] [--length 1000000] [--texts digits,letters,...] [--report-only]
"""

import argparse
import json
import os
import select
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests",
                                "e2e"))
import harness  # noqa: E402
from quendal_window import QuendalWindow  # noqa: E402

TARGET_BOX_MS = 100.0
TARGET_KEY_MS = 16.0
TARGET_MEMORY_RATIO = 2.0

# The long texts, each of the given length.
TEXTS = {
    "digits": lambda length: ("1234567890" * (length // 10 + 1))[:length],
    "letters": lambda length: "x" * length,
    "zero-width spaces": lambda length: "\u200b" * length,
    "combining marks": lambda length: "e" + "\u0301" * (length - 1),
}

# Keys pressed in the long text, each of which changes what the box shows.
KEYS = ["Home", "Right", "End", "Left", "shift+Home", "Right", "1", "BackSpace", "ctrl+Left",
        "ctrl+Right", "Home", "Delete", "ctrl+z"]
# The caret's blink repaints the box half a second after the last key; keys that follow
# each other sooner are told apart from it.
KEY_GAP_S = 0.15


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


class Repaints:
    """The window's repaints as the X server reports them (DAMAGE), on a connection of
    its own."""

    def __init__(self, session, window):
        from Xlib import display as xdisplay
        from Xlib.ext import damage
        self.display = xdisplay.Display(session.display_name)
        self.display.damage_query_version()
        self.event = self.display.extension_event.DamageNotify
        self.damage = self.display.create_resource_object("window", window.id).damage_create(
            damage.DamageReportRawRectangles)
        self.display.sync()

    def drain(self):
        self.display.sync()
        while self.display.pending_events():
            self.display.next_event()

    def wait(self, timeout):
        """time.monotonic() when the next repaint arrived."""
        deadline = time.monotonic() + timeout
        while True:
            while self.display.pending_events():
                if self.display.next_event().type == self.event:
                    return time.monotonic()
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise harness.HarnessError(f"no repaint within {timeout} s")
            select.select([self.display.fileno()], [], [], remaining)

    def close(self):
        self.display.close()


def key_times(session, window):
    """Milliseconds from each key press to the window's next repaint."""
    repaints = Repaints(session, window.window)
    session.click(*centre(window, "Edit"))
    window.wait_focus("Edit")
    window.press("End")  # the first key after the blink's own repaints is not timed
    time.sleep(KEY_GAP_S)
    times = []
    try:
        for key in KEYS:
            repaints.drain()
            sent = window.press(key)
            times.append((repaints.wait(30.0) - sent) * 1000.0)
            time.sleep(KEY_GAP_S)
    finally:
        repaints.close()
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


def measure(session, program_path, text, runs):
    """The figures for one long text, in a program of its own."""
    program = session.launch([program_path])
    window = QuendalWindow(session, program)
    window.wait_focus("Start")
    window.measure_by_escape()

    fill_edit(session, window, "x")
    short = box_times(session, program, window, runs)
    idle_kib = harness.peak_rss_kib(program.pid)

    paste_s = fill_edit(session, window, text)
    time.sleep(1.0)  # the beat box paints its new text
    pasted_kib = harness.peak_rss_kib(program.pid)
    keys = key_times(session, window)
    long = box_times(session, program, window, runs)
    peak_kib = harness.peak_rss_kib(program.pid)
    program.stop()
    return {"box_short_ms": short, "box_long_ms": long, "key_ms": keys, "paste_s": paste_s,
            "peak_rss_idle_kib": idle_kib, "peak_rss_pasted_kib": pasted_kib,
            "peak_rss_kib": peak_kib}


def missed_targets(name, figures):
    """The targets one text's figures miss, each with what was measured."""
    missed = []
    worst_box = max(figures["box_long_ms"])
    if worst_box > TARGET_BOX_MS:
        missed.append(f"{name}: every box within {TARGET_BOX_MS:.0f} ms: "
                      f"the worst took {worst_box:.1f} ms")
    worst_key = max(figures["key_ms"])
    if worst_key > TARGET_KEY_MS:
        missed.append(f"{name}: every key within {TARGET_KEY_MS:.0f} ms: "
                      f"the worst took {worst_key:.1f} ms")
    ratio = figures["peak_rss_kib"] / figures["peak_rss_idle_kib"]
    if ratio > TARGET_MEMORY_RATIO:
        missed.append(f"{name}: peak memory within {TARGET_MEMORY_RATIO}x the idle window's: "
                      f"{ratio:.2f}x")
    return missed


def print_table(name, length, figures):
    short_ms = statistics.median(figures["box_short_ms"])
    long_ms = statistics.median(figures["box_long_ms"])
    idle, pasted, peak = (figures[key] for key in ("peak_rss_idle_kib", "peak_rss_pasted_kib",
                                                   "peak_rss_kib"))
    print(f"{length} {name}")
    print(f"{'  box after Calc, one-word text (ms)':42} {short_ms:10.1f}   (median)")
    print(f"{'  box after Calc, long text (ms)':42} {long_ms:10.1f}   (median)")
    print(f"{'    worst, every box (ms)':42} {max(figures['box_long_ms']):10.1f}   "
          f"(target <= {TARGET_BOX_MS:.0f})")
    print(f"{'  key to repaint (ms)':42} {statistics.median(figures['key_ms']):10.1f}   (median)")
    print(f"{'    worst, every key (ms)':42} {max(figures['key_ms']):10.1f}   "
          f"(target <= {TARGET_KEY_MS:.0f})")
    print(f"{'  paste of the long text (s)':42} {figures['paste_s']:10.2f}   (diagnostic)")
    print(f"{'  peak RSS idle (MiB)':42} {idle / 1024:10.1f}")
    print(f"{'  peak RSS after the paste (MiB)':42} {pasted / 1024:10.1f}")
    print(f"{'  peak RSS after keys and boxes (MiB)':42} {peak / 1024:10.1f}   "
          f"(ratio {peak / idle:.2f}; target <= {TARGET_MEMORY_RATIO})")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", required=True)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--length", type=int, default=1_000_000)
    parser.add_argument("--texts", default=",".join(TEXTS),
                        help="the kinds of long text to try, comma-separated: "
                             + ", ".join(TEXTS))
    parser.add_argument("--report-only", action="store_true",
                        help="print the figures but exit 0 when a target is missed")
    args = parser.parse_args()
    names = args.texts.split(",")
    unknown = [name for name in names if name not in TEXTS]
    if unknown:
        parser.error(f"unknown texts: {', '.join(unknown)}")
    harness.skip_without_xvfb()
    harness.skip_without_xclip()

    results = {}
    with harness.Session() as session:
        for name in names:
            results[name] = measure(session, args.program, TEXTS[name](args.length), args.runs)

    load = [round(value, 2) for value in os.getloadavg()]
    print(f"beat box and error box with {args.length}-character beat texts, {args.runs} boxes "
          f"each (load average {load[0]})")
    missed = []
    for name, figures in results.items():
        print_table(name, args.length, figures)
        missed += missed_targets(name, figures)
    print(json.dumps({
        "bench": "long_input", "runs": args.runs, "length": args.length, "load_average": load,
        "texts": {name: {key: [round(t, 1) for t in value] if isinstance(value, list) else
                         round(value, 2) for key, value in figures.items()}
                  for name, figures in results.items()},
        "met": not missed}))
    for target in missed:
        print(f"MISSED: {target}", file=sys.stderr)
    return 1 if missed and not args.report_only else 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
