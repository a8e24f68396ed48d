"""Memory running out, end to end: the real program under an address-space
limit (prlimit --as), on a private Xvfb display with the accessibility bus on,
as on a desktop.

Start-up: the lowest limit (whole MiB) at which the window opens is found by
bisection. Below it every limit tried ends the program with exit code 1 and
"メモリが不足しています" (far below, the system's loader refuses the program's
libraries first: exit code 127, its own message); just above, the window
opens. Never a signal, a core file or a hang, whatever the limit.

Calc: from that limit up, a million characters pasted and Calc pressed show
the error box (the conversion error, or memory running out), after which the
window still works and End ends it with exit code 0; or the program ends with
exit code 1 and the message. Never a signal."""

import argparse
import shutil
import sys
import time

import harness
from harness import HarnessError, check
from quendal_window import INITIAL, STOPPED, QuendalWindow
from test_long_input import beat_text

MIB = 1 << 20
OUT_OF_MEMORY = "メモリが不足しています."
REFUSED = "アプリケーションエラー: " + OUT_OF_MEMORY
LOWEST, HIGHEST = 16, 1024  # MiB: the loader fails below the one, the program starts at the other
START_TIMEOUT = 20.0
# Above the lowest limit: where the first box cannot be shown for want of memory, and where it can.
CALC_STEPS = (1, 4, 8, 12, 16, 24)


def launch_limited(session, program_path, limit):
    """The program started under an address-space limit of limit MiB, without a core file."""
    return session.launch(["prlimit", f"--as={limit * MIB}", "--core=0", "--", program_path])


def has_icon(session, window):
    """True once the window carries its icon, which the program sets after the first paint."""
    from Xlib import Xatom
    icon = window.get_full_property(session.display.get_atom("_NET_WM_ICON"), Xatom.CARDINAL)
    return icon is not None and len(icon.value) > 0


def start_outcome(session, program_path, limit):
    """How start-up ends under the limit: ("window", program) once the program's window is
    up with its icon (the last step of start-up, and one Qt crashed in when memory ran out),
    else ("exit", code, output); a start that does neither in time fails the test."""
    session.watch_maps()
    program = launch_limited(session, program_path, limit)
    deadline = time.monotonic() + START_TIMEOUT
    window = None
    while time.monotonic() < deadline:
        if program.returncode() is not None:
            return "exit", program.returncode(), program.output()
        if window is not None and has_icon(session, window):
            return "window", program
        if window is None:
            try:
                window, _ = session.wait_map(program.pid, 0.05)
            except HarnessError:
                continue
        else:
            time.sleep(0.02)
    output = program.output()
    program.stop()
    raise HarnessError(f"under {limit} MiB start-up neither ended nor showed the window with "
                       f"its icon within {START_TIMEOUT} s; its output:\n{output}")


def check_refused(limit, outcome):
    """A start-up that did not show the window must have ended cleanly, as one of the two."""
    _, code, output = outcome
    lines = output.splitlines()
    refused = code == 1 and REFUSED in lines
    loader = code == 127 and "error while loading shared libraries" in output
    check(refused or loader, f"under {limit} MiB start-up ended with exit code {code} "
          f"(a negative one is a signal), not 1 and {REFUSED!r}; its output:\n{output}")
    return "refused" if refused else "loader"


def starts(session, program_path, limit):
    """True when the window opens under the limit; a start that fails must fail cleanly."""
    outcome = start_outcome(session, program_path, limit)
    if outcome[0] == "window":
        outcome[1].stop()
        return True
    check_refused(limit, outcome)
    return False


def lowest_starting_limit(session, program_path):
    check(starts(session, program_path, HIGHEST), f"the window did not open under {HIGHEST} MiB")
    check(not starts(session, program_path, LOWEST), f"the window opened under {LOWEST} MiB")
    low, high = LOWEST, HIGHEST
    while high - low > 1:
        middle = (low + high) // 2
        if starts(session, program_path, middle):
            high = middle
        else:
            low = middle
    return high


def check_start_up(session, program_path):
    lowest = lowest_starting_limit(session, program_path)
    # The need moves by some KiB from run to run: the limit next to the one found may go
    # either way (cleanly, as every start tried must); those farther away may not.
    seen = {}
    for below in (2, 3, 5, 8, 13, 21, 34):
        outcome = start_outcome(session, program_path, lowest - below)
        check(outcome[0] != "window", f"the window opened under {lowest - below} MiB, below "
              f"the lowest limit {lowest} MiB found")
        seen[lowest - below] = check_refused(lowest - below, outcome)
    for above in (1, 2):
        check(starts(session, program_path, lowest + above),
              f"the window did not open under {lowest + above} MiB")
    return lowest, seen


def box_or_exit(session, program, timeout, what, done=lambda: False):
    """Waits for a window the program maps (the error box), for its end, or until done();
    returns the box, or None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if program.returncode() is not None or done():
            return None
        try:
            box, _ = session.wait_map(program.pid, 0.05)
            return box
        except HarnessError:
            continue
    raise HarnessError(f"{what}: neither a box nor the program's end within {timeout} s")


def box_text(window):
    for node in window.ui.nodes():
        name = node.get_name() or ""
        if node.get_role_name() == "label" and (
                name == OUT_OF_MEMORY or "は浮動小数点数ではありません" in name):
            return name
    return None


def check_ended_for_memory(limit, program, what):
    code = program.wait(10.0)
    output = program.output()
    check(code == 1 and f"Quendal: {OUT_OF_MEMORY}" in output.splitlines(),
          f"under {limit} MiB {what} ended the program with exit code {code} (a negative one "
          f"is a signal), not 1 and the message; its output:\n{output}")
    return "ended"


def dismiss_and_end(session, window, program, box, limit, what):
    """Reads the box, dismisses it, and checks the window still works to the end."""
    shown = harness.wait_until(lambda: box_text(window), 10.0, f"the box's text {what}")
    session.focus(box)
    window.press("Return")
    session.wait_map(program.pid, 10.0, unmap=True)
    window.wait_state(STOPPED, what=f"the window after the box {what}")
    window.click("End")
    code = program.wait(10.0)
    check(code == 0, f"under {limit} MiB End after the box {what} gave exit code {code}; its "
          f"output:\n{program.output()}")
    return "memory box" if shown == OUT_OF_MEMORY else "conversion box"


def paste(session, window, program, text, limit):
    """Pastes the text into the beat box; returns a box the paste raised, or None."""
    session.set_clipboard(text)
    window.click("Edit")
    window.wait_focus("Edit", when="after clicking into the beat box")
    session.watch_maps()
    window.press("ctrl+a")
    window.press("ctrl+v")
    count = window.ui.atspi.Text.get_character_count
    return box_or_exit(session, program, 60.0, f"under {limit} MiB the paste, not completed,",
                       done=lambda: count(window.edit) == len(text))


def check_calc(session, program_path, limit, text):
    """One Calc of the text under the limit; returns what happened, if it was clean."""
    program = launch_limited(session, program_path, limit)
    window = QuendalWindow(session, program)
    window.wait_state(INITIAL, what="the initial state")
    window.wait_focus("Start")
    window.measure_by_escape(0.1)
    box = paste(session, window, program, text, limit)
    if program.returncode() is not None:
        return check_ended_for_memory(limit, program, "the paste")
    if box is not None:
        return "paste: " + dismiss_and_end(session, window, program, box, limit, "of the paste")
    session.watch_maps()
    window.click("Calc")
    box = box_or_exit(session, program, 30.0, f"Calc under {limit} MiB")
    if box is None:
        return check_ended_for_memory(limit, program, "Calc")
    return dismiss_and_end(session, window, program, box, limit, "of Calc")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()
    harness.skip_without_xclip()
    if not shutil.which("prlimit"):
        print("SKIP: prlimit (util-linux) is not installed", file=sys.stderr)
        return harness.SKIP

    with harness.Session() as session:
        lowest, below = check_start_up(session, args.program)
        text = beat_text(1_000_000)
        calcs = {lowest + step: check_calc(session, args.program, lowest + step, text)
                 for step in CALC_STEPS}
    print(f"memory: the window opens from {lowest} MiB; below: "
          + ", ".join(f"{limit} {kind}" for limit, kind in sorted(below.items()))
          + "; Calc of a million characters: "
          + ", ".join(f"{limit} MiB {kind}" for limit, kind in sorted(calcs.items())))
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
