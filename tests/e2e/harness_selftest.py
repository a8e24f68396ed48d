"""Checks the harness itself on the bare baseline window: the display, the
window's size and title, focus, a label read over AT-SPI, a screenshot, the
failure reports, and that closing the session leaves no process behind."""

import argparse
import os
import sys

import harness
from harness import HarnessError, check

TITLE = "Quendal baseline"


def expect_failure(action, fragment):
    try:
        action()
    except HarnessError as error:
        check(fragment in str(error), f"the failure says {error!r}, expected {fragment!r} in it")
        return
    raise HarnessError(f"no failure reported; expected one about {fragment!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the bare baseline window")
    parser.add_argument("--screenshot", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()

    with harness.Session() as session:
        started = [session._xvfb.pid, session._bus.pid]
        program = session.launch([args.program])
        window = session.wait_window(TITLE, program=program)
        check(session.client_size(window) == (539, 179),
              f"client size {session.client_size(window)}, expected (539, 179)")
        check(session.window_pid(window) == program.pid, "the window's _NET_WM_PID is not ours")
        session.focus(window)
        ui = session.accessible_app(program)
        label = ui.wait_find("label", "Baseline")
        check("showing" in ui.states(label), f"the label is not showing: {ui.states(label)}")
        check(ui.find("filler", TITLE) is not None, "no top-level filler named after the title")
        session.keyboard().press("shift+Tab")
        expect_failure(lambda: session.keyboard().press("Space"), "unknown key name")
        session.screenshot(args.screenshot, window)
        check(os.path.getsize(args.screenshot) > 0, "the screenshot is empty")

        early = session.launch(["/bin/sh", "-c", "exit 3"])
        expect_failure(lambda: session.wait_window("never", timeout=5.0, program=early),
                       "exited with 3")
        expect_failure(lambda: session.wait_window("never", timeout=0.2), "timed out")
        started += [program.pid] + harness._descendants(os.getpid())

    leftovers = [pid for pid in started if harness._alive(pid)]
    check(not leftovers, f"processes left running after the session: {leftovers}")
    check(not harness._children_of(os.getpid()), "children left after the session")
    print(f"harness: {len(started)} processes started and stopped, window 539x179, "
          f"label read, screenshot {args.screenshot}")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
