"""Holding Escape: a burst of key-downs as the keyboard's auto-repeat sends
them toggles the measurement on each one and leaves the window consistent."""

import argparse
import sys

import harness
from harness import check
from quendal_window import MEASURING, STOPPED, parse_elapsed, started_window

REPEATS = 200
CHECK_EVERY = 20


def start_or_stop_enabled(window):
    start, stop = window.enabled("Start"), window.enabled("Stop")
    check(start != stop, f"Start enabled {start}, Stop enabled {stop}: exactly one must be")
    return "Start" if start else "Stop"


def hold_escape(window, repeats):
    """Escape repeated back to back as a held key repeats it.

    The X server drops a second key-down of a key that is already down, so
    each repeat is a down and an up sent at once; Qt reports all but the
    first as auto-repeats, just as for the server's own key repeat.
    """
    for index in range(repeats):
        window.keys.down("Escape")
        window.keys.up("Escape")
        if index % CHECK_EVERY == CHECK_EVERY - 1:
            # Read while the rest of the burst is still queued: the program
            # answers between two key events, never inside a handler.
            start_or_stop_enabled(window)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()

    with started_window(args.program, "escape-repeat-failure.png") as (session, program, window):

        # An even number of toggles from the initial state ends stopped.
        hold_escape(window, REPEATS)
        window.wait_state(STOPPED, timeout=15.0, what=f"the stopped state after {REPEATS} Escapes")
        check(start_or_stop_enabled(window) == "Start", "Start is not the enabled one")
        elapsed = parse_elapsed(window.text("Label3"))
        check(window.shown("Label2") and window.shown("Label3"),
              "end and elapsed times are not shown after the last Stop")

        # One more key-down starts a measurement; the window still answers.
        hold_escape(window, 1)
        window.wait_state(MEASURING, what="the measuring state after one more Escape")
        check(start_or_stop_enabled(window) == "Stop", "Stop is not the enabled one")
        check(program.returncode() is None, "the program ended during the burst")

        # An odd burst from measuring ends stopped again.
        hold_escape(window, REPEATS - 1)
        window.wait_state(STOPPED, timeout=15.0, what="the stopped state after an odd burst")
        start_or_stop_enabled(window)

        # Escape pressed Start while it had the focus, so the window itself
        # has held the focus since; Tab reaches Start first.
        window.press("Tab")
        window.wait_focus("Start", when="after Tab from the window itself")
        window.press("Tab")
        window.wait_focus("End")
        window.press("space")
        code = program.wait(10.0)
        check(code == 0, f"exit code {code} after End, expected 0; output:\n{program.output()}")

    print(f"escape repeat: {2 * REPEATS} key-downs, exactly one of Start/Stop enabled at every "
          f"check, last elapsed of the first burst {elapsed} ms, exit code 0")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
