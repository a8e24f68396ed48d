#!/usr/bin/env python3
"""End to end on Windows, the stopwatch's readings: Quendal.exe under Wine on
an X server, started and stopped by real keys (XTEST, so that the X server
stamps them), read back from outside the process with quendal-inspect.

  --scenario agree    many short measurements in a row: in each, the end time
                      of day less the start time of day (modulo a day) is the
                      elapsed count shown, to the ms.
  --scenario held-up  the program's process is stopped (SIGSTOP) between the
                      two Escapes and let run on (SIGCONT) long after the
                      second: the elapsed count is the keys' interval, not the
                      hold-up's, and the three readings still agree.

Needs DISPLAY and a prepared WINEPREFIX (tools/with-wine --xvfb provides both)."""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import time

from e2e_measurement import (ELAPSED, TIME_OF_DAY, Failure, Window, check, measuring, run_wine,
                             stopped, wait_until, x_window_of)

MS_PER_DAY = 86400000
MEASUREMENTS = 30
# Short measurements, of lengths spread over 100-300 ms.
SHORTEST_S = 0.1
LENGTH_STEP_S = 0.007
LENGTH_STEPS = 29
# The held-up measurement: seconds after the first Escape.
STOP_PROCESS_S = 0.5
SECOND_ESCAPE_S = 1.5
CONTINUE_PROCESS_S = 3.5
# Each key's X time lies between the moments before and after xdotool sent it. The program's
# reading of the first is its handler's (on time: up to a tick after the key, more on a loaded
# machine), of the second the key's own within a tick (Wine's message times follow the X
# server's, set against its coarse tick clock): 50 ms either way, against a 2 s hold-up.
KEY_TIME_SLACK_MS = 50


def press_escape():
    """One Escape through XTEST to the focused window; returns the moments before and after
    it was sent (time.monotonic, the X server's clock), between which the server stamped it."""
    before = time.monotonic()
    result = subprocess.run(["xdotool", "key", "Escape"], capture_output=True, text=True,
                            timeout=10)
    after = time.monotonic()
    check(result.returncode == 0 and not result.stderr.strip(), f"xdotool key: {result.stderr}")
    return before, after


def sleep_until(deadline):
    time.sleep(max(0.0, deadline - time.monotonic()))


def time_of_day_ms(text):
    check(TIME_OF_DAY.match(text), f"time of day {text!r} is not HH:MM:SS.ZZZ")
    digits = re.sub(r"\D", "", text)
    hours, minutes, seconds, ms = (int(digits[i:j]) for i, j in ((0, 2), (2, 4), (4, 6), (6, 9)))
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms


def readings(state):
    """(start text, end text, span between them, elapsed count) of a stopped window."""
    start, end = state["Label1"]["text"], state["Label2"]["text"]
    match = ELAPSED.match(state["Label3"]["text"])
    check(match, f"elapsed text {state['Label3']['text']!r} is not '#,##0 msec'")
    span = (time_of_day_ms(end) - time_of_day_ms(start)) % MS_PER_DAY
    return start, end, span, int(re.sub(r"\D", "", match.group(1)))


def unix_process_of(program):
    """The Unix process that runs the program in this Wine session (WINEPREFIX), named after
    the program: the loader's own (wine64), or one it hands the program to (wine, through
    start.exe), named by the program's path on Wine's drive Z:."""
    name = os.path.basename(program).lower()
    prefix = os.environ.get("WINEPREFIX", "")
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as file:
                command = file.read().split(b"\0")[0].decode(errors="replace")
            with open(f"/proc/{entry}/environ", "rb") as file:
                environment = file.read().split(b"\0")
        except OSError:
            continue
        if (re.split(r"[/\\]", command)[-1].lower() == name
                and f"WINEPREFIX={prefix}".encode() in environment):
            found.append(int(entry))
    check(len(found) == 1, f"{len(found)} processes run {program} in this Wine session")
    return found[0]


def agree(window, count):
    lengths = [SHORTEST_S + LENGTH_STEP_S * (index * 11 % LENGTH_STEPS) for index in range(count)]
    previous = window.read()["Label1"]["text"]
    results = []
    for seconds in lengths:
        # Keys reach the program in the order sent, so the second needs no wait for the first.
        started, _ = press_escape()
        sleep_until(started + seconds)
        press_escape()
        state = window.wait_for(lambda s: stopped(s) and s["Label1"]["text"] != previous,
                                "the stopped state after a new measurement")
        results.append(readings(state))
        previous = state["Label1"]["text"]
    apart = [f"#{index + 1}: {start} to {end} is {span} ms, shown {elapsed} msec"
             for index, (start, end, span, elapsed) in enumerate(results) if span != elapsed]
    check(not apart, f"{len(apart)} of {len(results)} measurements disagree: " + "; ".join(apart))
    spans = [span for _, _, span, _ in results]
    print(f"e2e timing: readings agree in all {len(results)} measurements, "
          f"{min(spans)} to {max(spans)} ms")


def held_up(window, program):
    pid = unix_process_of(program)
    stopped_process = False
    try:
        first = press_escape()
        window.wait_for(measuring, "the measuring state after Escape")
        sleep_until(first[0] + STOP_PROCESS_S)
        os.kill(pid, signal.SIGSTOP)
        stopped_process = True
        sleep_until(first[0] + SECOND_ESCAPE_S)
        second = press_escape()
        sleep_until(first[0] + CONTINUE_PROCESS_S)
        os.kill(pid, signal.SIGCONT)
        stopped_process = False
        held_ms = (time.monotonic() - second[0]) * 1000
    finally:
        if stopped_process:
            os.kill(pid, signal.SIGCONT)
    start, end, span, elapsed = readings(window.wait_for(stopped, "the stopped state"))
    shortest = (second[0] - first[1]) * 1000 - KEY_TIME_SLACK_MS
    longest = (second[1] - first[0]) * 1000 + KEY_TIME_SLACK_MS
    check(shortest <= elapsed <= longest,
          f"held up for {held_ms:.0f} ms after the second Escape, the window shows {elapsed} msec "
          f"for keys {shortest:.0f} to {longest:.0f} ms apart")
    check(span == elapsed, f"{start} to {end} is {span} ms, the window shows {elapsed} msec")
    print(f"e2e timing: held up {held_ms:.0f} ms after the second Escape, shows {elapsed} msec "
          f"for keys {shortest:.0f} to {longest:.0f} ms apart, {start} to {end}")


def run(args):
    program = subprocess.Popen([args.wine, args.program], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        code, output = run_wine([args.wine, args.inspect, "--wait", "20000"])
        check(code == 0, "quendal-inspect found no Quendal window")
        window = Window(args.wine, args.inspect, json.loads(output.splitlines()[0])["pid"])
        x_window = x_window_of("Quendal")
        subprocess.run(["xdotool", "windowfocus", "--sync", x_window], check=True, timeout=10)
        window.wait_focus("bStart")
        if args.scenario == "agree":
            agree(window, args.measurements)
        else:
            held_up(window, args.program)
        subprocess.run(["xdotool", "key", "alt+F4"], check=True, timeout=10)
        code = program.wait(timeout=20)
        check(code == 0, f"exit code {code} after Alt+F4")
    finally:
        if program.poll() is None:
            # The loader's process relays the program's end; the program is a process of its own.
            try:
                pid = unix_process_of(args.program)
                os.kill(pid, signal.SIGCONT)
                os.kill(pid, signal.SIGKILL)
            except (Failure, OSError):
                pass
            program.kill()
            program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("wine", "program", "inspect"):
        parser.add_argument(f"--{name}", required=True)
    parser.add_argument("--scenario", choices=("agree", "held-up"), required=True)
    parser.add_argument("--measurements", type=int, default=MEASUREMENTS)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("e2e timing: no DISPLAY; run under tools/with-wine --xvfb")
        return 1
    try:
        run(args)
    except Failure as failure:
        print(f"e2e timing: FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
