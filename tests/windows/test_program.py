"""End to end on Windows: Quendal.exe under Wine on a bare X server, driven by
real X key events (Escape, Escape, Tab to the beat box, a count, Tab to Calc,
Space), its window read from outside the process by quendal-inspect, the rate
checked against the probe, then End: the process exits with code 0."""

import argparse
import json
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

import harness  # noqa: E402
from harness import check  # noqa: E402

BEATS = "8"
INTERVAL = 1.5  # seconds between the two Escapes
TOLERANCE_MS = 150  # a functional check: Wine and Xvfb add their own delays
ELAPSED = re.compile(r"^([0-9,]+) msec$")
TIME_OF_DAY = re.compile(r"^\d\d:\d\d:\d\d\.\d\d\d$")


class Window:
    """The running window as quendal-inspect reports it."""

    def __init__(self, session, wine, inspector):
        self.session = session
        self.wine = wine
        self.inspector = inspector

    def read(self):
        result = subprocess.run([self.wine, self.inspector, "--caption", "Quendal", "--wait", "5000"],
                                env=self.session.environment(), capture_output=True, timeout=60)
        check(result.returncode == 0,
              f"quendal-inspect found no window: {result.stderr.decode(errors='replace')}")
        lines = [json.loads(line) for line in result.stdout.decode().splitlines() if line.strip()]
        return lines[0], {control["name"]: control for control in lines[1:]}

    def control(self, name):
        return self.read()[1][name]

    def wait(self, predicate, what, timeout=10.0):
        """Reads the window until predicate(window, controls) holds; returns that reading."""
        def reading():
            state = self.read()
            return state if predicate(*state) else None
        return harness.wait_until(reading, timeout, what, interval=0.1)


def probe_rate(wine, probe, session, beats, elapsed):
    request = json.dumps({"op": "calc", "text": beats, "elapsed": elapsed, "decimal": "."})
    result = subprocess.run([wine, probe], input=(request + "\n").encode(),
                            env=session.environment(), capture_output=True, timeout=60)
    check(result.returncode == 0, f"calcprobe failed: {result.stderr.decode(errors='replace')}")
    return json.loads(result.stdout.decode().splitlines()[0])["ok"]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--inspector", required=True)
    parser.add_argument("--calcprobe", required=True)
    parser.add_argument("--wine", default="/usr/lib/wine/wine64")
    parser.add_argument("--screenshot", help="where to save a picture of the window after Calc")
    args = parser.parse_args()
    harness.skip_without_xvfb()

    with harness.Session(accessibility=False) as session:
        program = session.launch([args.wine, args.program])
        xwindow = session.wait_window("Quendal", timeout=60.0, program=program)
        session.focus(xwindow)
        keys = session.keyboard()
        window = Window(session, args.wine, args.inspector)
        window.wait(lambda w, c: c["bStart"]["focused"], "the first focus on Start")

        started = keys.press("Escape")
        window.wait(lambda w, c: not c["bStart"]["enabled"] and c["bStop"]["enabled"],
                    "the measuring state after Escape")
        check(TIME_OF_DAY.match(window.control("Label1")["text"]), "no start time of day shown")
        harness.wait_until(lambda: time.monotonic() >= started + INTERVAL, INTERVAL + 1, "the interval")
        stopped = keys.press("Escape")
        _, controls = window.wait(lambda w, c: c["bCalc"]["enabled"] and c["Edit1"]["enabled"],
                                  "the stopped state after the second Escape")
        check(controls["Label12"]["visible"], "the prompt is not shown after Stop")
        match = ELAPSED.match(controls["Label3"]["text"])
        check(match, f"elapsed text {controls['Label3']['text']!r} is not #,##0 msec")
        elapsed = int(match.group(1).replace(",", ""))
        sent = (stopped - started) * 1000.0
        check(abs(elapsed - sent) <= TOLERANCE_MS, f"elapsed {elapsed} ms, keys {sent:.0f} ms apart")

        # From the window itself Tab goes to Start, End, the beat box, then Calc.
        for holder in ("bStart", "bEnd", "Edit1"):
            keys.press("Tab")
            window.wait(lambda w, c, h=holder: c[h]["focused"], f"the focus on {holder}")
        keys.type_text(BEATS)
        window.wait(lambda w, c: c["Edit1"]["text"] == BEATS, f"the beat box to show {BEATS}")
        keys.press("Tab")
        window.wait(lambda w, c: c["bCalc"]["focused"], "the focus on Calc")
        keys.press("space")
        _, controls = window.wait(lambda w, c: c["Label10"]["text"] != "", "a rate in Label10")
        expected = probe_rate(args.wine, args.calcprobe, session, BEATS, elapsed)
        check(controls["Label10"]["text"] == expected,
              f"rate {controls['Label10']['text']!r}, the probe says {expected!r}")
        if args.screenshot:
            session.screenshot(args.screenshot, xwindow)

        keys.press("shift+Tab")
        keys.press("shift+Tab")
        window.wait(lambda w, c: c["bEnd"]["focused"], "the focus on End")
        keys.press("space")
        code = program.wait(30)
        check(code == 0, f"Quendal.exe exited with {code}")
    print(f"windows e2e: {elapsed} ms, {BEATS} beats, rate {expected}")


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
