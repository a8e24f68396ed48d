#!/usr/bin/env python3
"""End to end on Windows: Quendal.exe under Wine on an X server, driven by
real X key events as a person types them, read back from outside the process
with quendal-inspect, the rate checked against the Windows calcprobe.

Needs DISPLAY and a prepared WINEPREFIX (tools/with-wine --xvfb provides both)."""

import argparse
import json
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, "e2e"))
import layout_table  # noqa: E402  (the Linux end-to-end tests' reader)

ELAPSED = re.compile(r"^(\d{1,3}(?:\D\d{3})*) msec$")
TIME_OF_DAY = re.compile(r"^\d\d\D\d\d\D\d\d\.\d{3}$")
INTERVAL = 2.0


class Failure(Exception):
    pass


def run_wine(command, stdin_text=None, timeout=60):
    """Runs a Windows program; its output goes through a file, since Wine's helper processes
    may inherit a pipe and keep it open long after the program ended."""
    with tempfile.TemporaryFile(mode="w+") as output:
        result = subprocess.run(command, input=stdin_text, stdout=output,
                                stderr=subprocess.DEVNULL, text=True, timeout=timeout)
        output.seek(0)
        return result.returncode, output.read()


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(read, what, timeout=10.0):
    deadline = time.monotonic() + timeout
    while True:
        value = read()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def by_layout_name(controls, table):
    """The controls by their layout names: the program numbers its controls in creation
    order, which is the layout table's. Each row's class, parent and fixed text must match."""
    ordered = sorted(controls, key=lambda control: control["id"])
    check(len(ordered) == len(table),
          f"the window has {len(ordered)} controls, the layout table {len(table)}")
    named = {row.name: control for row, control in zip(table, ordered)}
    ids = {row.name: control["id"] for row, control in zip(table, ordered)}
    for row, control in zip(table, ordered):
        check(control["class"].lower() == WINDOW_CLASSES[row.kind],
              f"{row.name} is a {control['class']} window")
        check(control["parent"] == (ids[row.parent] if row.parent else 0),
              f"{row.name} does not sit in {row.parent or 'the window'}")
        if row.text and row.kind in ("Label", "Button"):
            check(control["text"] == row.text, f"{row.name} reads {control['text']!r}")
    return named


# The system window class of each class of the layout table.
WINDOW_CLASSES = {"Label": "static", "Button": "button", "Edit": "edit", "GroupBox": "button"}


class Window:
    """The running program's window, as quendal-inspect reads it."""

    def __init__(self, wine, inspect, pid):
        self.wine, self.inspect, self.pid = wine, inspect, pid
        self.table = layout_table.rows()

    def read(self):
        code, output = run_wine([self.wine, self.inspect, "--pid", str(self.pid)])
        if code != 0:
            return None
        lines = [json.loads(line) for line in output.splitlines() if line.strip()]
        return {"window": lines[0], **by_layout_name(lines[1:], self.table)}

    def focus(self):
        state = self.read()
        if state["window"]["focused"]:
            return "window"
        return next((name for name, c in state.items() if name != "window" and c["focused"]), "")

    def wait_focus(self, name):
        wait_until(lambda: self.focus() == name, f"the focus on {name}")

    def wait_for(self, condition, what):
        return wait_until(lambda: (lambda s: s if s and condition(s) else None)(self.read()), what)


def key(x_window, name):
    result = subprocess.run(["xdotool", "key", "--window", x_window, name],
                            capture_output=True, text=True, timeout=10)
    # xdotool ignores an unknown key name and still exits 0.
    check(result.returncode == 0 and not result.stderr.strip(), f"xdotool key {name}: {result.stderr}")


def x_window_of(caption):
    def search():
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"],
                                capture_output=True, text=True, timeout=10)
        return result.stdout.split()[0] if result.returncode == 0 and result.stdout.split() else None
    return wait_until(search, "the X window of the program")


def probe_rate(wine, calcprobe, text, elapsed):
    request = json.dumps({"op": "calc", "text": text, "elapsed": elapsed, "decimal": "."})
    _, output = run_wine([wine, calcprobe], stdin_text=request + "\n")
    answer = json.loads(output.splitlines()[0])
    check("ok" in answer, f"calcprobe answered {answer}")
    return answer["ok"]


def measuring(state):
    return (not state["bStart"]["enabled"] and state["bStop"]["enabled"]
            and state["Label1"]["visible"] and not state["Label3"]["visible"])


def stopped(state):
    return (state["bStart"]["enabled"] and not state["bStop"]["enabled"]
            and state["Label3"]["visible"] and state["Edit1"]["enabled"])


def run(args):
    program = subprocess.Popen([args.wine, args.program], stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        # Wine's loader starts the program itself: the window belongs to the process found
        # under the program's own name.
        code, output = run_wine([args.wine, args.inspect, "--wait", "20000"])
        check(code == 0, "quendal-inspect found no Quendal window")
        pid = json.loads(output.splitlines()[0])["pid"]
        window = Window(args.wine, args.inspect, pid)
        x_window = x_window_of("Quendal")
        subprocess.run(["xdotool", "windowfocus", "--sync", x_window], check=True, timeout=10)
        window.wait_focus("bStart")

        started = time.monotonic()
        key(x_window, "Escape")
        window.wait_for(measuring, "the measuring state after Escape")
        window.wait_focus("window")
        check(TIME_OF_DAY.match(window.read()["Label1"]["text"]), "no start time of day")
        time.sleep(max(0.0, started + INTERVAL - time.monotonic()))
        sent = time.monotonic() - started
        key(x_window, "Escape")
        state = window.wait_for(stopped, "the stopped state after the second Escape")
        elapsed_text = state["Label3"]["text"]
        match = ELAPSED.match(elapsed_text)
        check(match, f"elapsed text {elapsed_text!r} is not '#,##0 msec'")
        elapsed = int(re.sub(r"\D", "", match.group(1)))
        # A functional check: the keys' own delivery through Wine adds some jitter.
        check(abs(elapsed - sent * 1000) < 300, f"elapsed {elapsed} ms for keys {sent * 1000:.0f} ms apart")

        for holder in ("bStart", "bEnd", "Edit1"):
            key(x_window, "Tab")
            window.wait_focus(holder)
        key(x_window, "8")
        window.wait_for(lambda s: s["Edit1"]["text"] == "8", "the edit box to show 8")
        key(x_window, "Tab")
        window.wait_focus("bCalc")
        key(x_window, "space")
        rate = window.wait_for(lambda s: s["Label10"]["text"], "a rate in Label10")["Label10"]["text"]
        expected = probe_rate(args.wine, args.calcprobe, "8", elapsed)
        check(rate == expected, f"the window shows {rate!r}, the probe computes {expected!r}")

        for holder in ("bStart", "bEnd"):
            key(x_window, "Tab")
            window.wait_focus(holder)
        key(x_window, "space")
        code = program.wait(timeout=20)
        check(code == 0, f"exit code {code} after End")
        print(f"e2e: {elapsed} ms, 8 beats, rate {rate}, exit code 0")
    finally:
        if program.poll() is None:
            program.kill()
            program.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for name in ("wine", "program", "inspect", "calcprobe"):
        parser.add_argument(f"--{name}", required=True)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("e2e: no DISPLAY; run under tools/with-wine --xvfb")
        return 1
    try:
        run(args)
    except Failure as failure:
        print(f"e2e: FAILED: {failure}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
