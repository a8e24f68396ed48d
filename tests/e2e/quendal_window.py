"""The Quendal main window as seen from outside: its controls over AT-SPI,
the keys a person presses, and the texts it shows."""

import contextlib
import json
import os
import re
import subprocess
import time

import harness
import layout_table
from harness import HarnessError, wait_until

TITLE = "Quendal"
CLIENT_SIZE = (539, 179)
BUTTONS = ("Start", "Stop", "End", "Calc")
VALUE_LABELS = ("Label1", "Label2", "Label3", "Label10")
# The accessible role of each class of the layout table.
ROLES = {"Label": "label", "Button": "push button", "Edit": "text", "GroupBox": "panel"}

TIME_OF_DAY = re.compile(r"^([01]\d|2[0-3])\D?[0-5]\d\D?[0-5]\d\.\d{3}$")
ELAPSED = re.compile(r"^(\d{1,3}(?:(\D?)\d{3})*) msec$")


def parse_elapsed(text):
    """The count of a "#,##0 msec" text, whatever its thousands separator."""
    match = ELAPSED.match(text)
    if not match:
        raise HarnessError(f"elapsed text {text!r} is not of the form '#,##0 msec'")
    return int(re.sub(r"\D", "", match.group(1)))


def parse_time_of_day(text):
    """Milliseconds since midnight of an "HH:MM:SS.ZZZ" text, whatever its time separator."""
    if not TIME_OF_DAY.match(text):
        raise HarnessError(f"time-of-day text {text!r} is not of the form 'HH:MM:SS.ZZZ'")
    digits = re.sub(r"\D", "", text)
    hours, minutes, seconds, ms = (int(digits[i:j]) for i, j in ((0, 2), (2, 4), (4, 6), (6, 9)))
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + ms


@contextlib.contextmanager
def started_window(program_path, failure_screenshot, extra_env=None):
    """A private session with the program started (with extra_env added to its
    environment), its window in the initial state and Start focused; a failure
    inside saves a screenshot."""
    with harness.Session() as session:
        session.failure_screenshot = os.path.abspath(failure_screenshot)
        program = session.launch([program_path], extra_env)
        window = QuendalWindow(session, program)
        window.wait_state(INITIAL, what="the initial state")
        window.wait_focus("Start")
        yield session, program, window


class QuendalWindow:
    """The running program's window: waits for it, focuses it, reads it."""

    def __init__(self, session, program):
        self.session = session
        self.program = program
        self.window = session.wait_window(TITLE, program=program)
        session.focus(self.window)
        self.ui = session.accessible_app(program)
        self.frame = wait_until(self._top_level, 10.0, "the window's accessible")
        self.buttons = {name: self.ui.wait_find("push button", name) for name in BUTTONS}
        self.edit = self.ui.wait_find("text")
        self.labels = self._value_labels()
        self.keys = session.keyboard()

    def _top_level(self):
        for index in range(self.ui.app.get_child_count()):
            child = self.ui.app.get_child_at_index(index)
            if child is not None and child.get_name() == TITLE:
                return child
        return None

    def _value_labels(self):
        controls = accessible_controls(self.frame, layout_table.rows())
        return {name: controls[name] for name in VALUE_LABELS}

    # ---- reading ------------------------------------------------------------------

    def text(self, label):
        return self.ui.text(self.labels[label])

    def shown(self, label):
        return "showing" in self.ui.states(self.labels[label])

    def enabled(self, button):
        node = self.edit if button == "Edit" else self.buttons[button]
        return self.ui.is_enabled(node)

    def edit_text(self):
        return self.ui.atspi.Text.get_text(self.edit, 0, -1)

    def focus_holder(self):
        """"Start", "Stop", "End", "Calc", "Edit", "window" or None."""
        for name, node in self.buttons.items():
            if "focused" in self.ui.states(node):
                return name
        if "focused" in self.ui.states(self.edit):
            return "Edit"
        if "focused" in self.ui.states(self.frame) or "active" in self.ui.states(self.frame):
            return "window"
        return None

    def state(self):
        """The enabled state of the four buttons and the edit box."""
        return {name: self.enabled(name) for name in ("Start", "Stop", "Calc", "End", "Edit")}

    def wait_state(self, expected, timeout=5.0, what="the window state"):
        def reached():
            return self.state() == expected
        try:
            wait_until(reached, timeout, what)
        except HarnessError as error:
            raise HarnessError(f"{error}: expected {expected}, got {self.state()}") from None

    def wait_focus(self, holder, timeout=5.0, when=""):
        what = f"the focus on {holder}" + (f" {when}" if when else "")
        try:
            wait_until(lambda: self.focus_holder() == holder, timeout, what)
        except HarnessError as error:
            raise HarnessError(f"{error}; it is on {self.focus_holder()}") from None

    # ---- acting -------------------------------------------------------------------

    def click(self, control):
        """A real mouse click in the middle of a button ("Start"...) or "Edit"."""
        node = self.edit if control == "Edit" else self.buttons[control]
        box = self.ui.atspi.Component.get_extents(node, self.ui.atspi.CoordType.SCREEN)
        if box.width <= 0 or box.height <= 0:
            raise HarnessError(f"{control} has no place on the screen: {box.width}x{box.height}")
        self.session.click(box.x + box.width // 2, box.y + box.height // 2)

    def press(self, key):
        return self.keys.press(key)

    def measure_by_escape(self, seconds=0.0):
        """Starts a measurement with Escape and stops it with Escape some seconds later,
        waiting for each state."""
        self.press("Escape")
        self.wait_state(MEASURING, what="the measuring state after Escape")
        time.sleep(seconds)
        self.press("Escape")
        self.wait_state(STOPPED, what="the stopped state after the second Escape")

    def end_and_wait_exit(self, timeout=10.0):
        return self.program.wait(timeout)


def accessible_controls(frame, table):
    """Each layout row's accessible, by name: a window's (and a group box's) accessible
    children are the controls made on it, in the table's order. Every row's role, and each
    fixed text the table gives, must match, or the table and the window disagree."""
    found = {}
    pending = [(frame, None)]
    while pending:
        node, parent = pending.pop()
        rows = layout_table.children_of(table, parent)
        children = [node.get_child_at_index(index) for index in range(node.get_child_count())]
        if len(children) != len(rows):
            raise HarnessError(f"{parent or 'the window'} has {len(children)} accessible "
                               f"children, the layout table {len(rows)}")
        for row, child in zip(rows, children):
            role = child.get_role_name() if child is not None else None
            if role != ROLES[row.kind]:
                raise HarnessError(f"{row.name} is a {role} over AT-SPI, not a {ROLES[row.kind]}")
            if row.text and row.kind in ("Label", "Button") and child.get_name() != row.text:
                raise HarnessError(f"{row.name} reads {child.get_name()!r}, the table "
                                   f"{row.text!r}")
            found[row.name] = child
            pending.append((child, row.name))
    return found


def layout_names_heard(ui):
    """Every accessible's name or description that is a layout name, as (role, text)."""
    layout = layout_table.names()
    return [(node.get_role_name(), text) for node in ui.nodes()
            for text in (node.get_name(), node.get_description()) if text in layout]


INITIAL = {"Start": True, "Stop": False, "Calc": False, "End": True, "Edit": False}
MEASURING = {"Start": False, "Stop": True, "Calc": False, "End": True, "Edit": False}
STOPPED = {"Start": True, "Stop": False, "Calc": True, "End": True, "Edit": True}


class CalcProbe:
    """The core's tempo calculation, asked through the calcprobe tool."""

    def __init__(self, path):
        self.path = path

    def rate(self, text, elapsed, decimal="."):
        request = json.dumps({"op": "calc", "text": text, "elapsed": elapsed, "decimal": decimal})
        try:
            result = subprocess.run([self.path], input=request + "\n", capture_output=True,
                                    text=True, timeout=10)
        except subprocess.TimeoutExpired as error:
            raise HarnessError("calcprobe did not answer within 10 s") from error
        if result.returncode != 0:
            raise HarnessError(f"calcprobe failed ({result.returncode}): {result.stderr}")
        answer = json.loads(result.stdout.splitlines()[0])
        if "ok" not in answer:
            raise HarnessError(f"calcprobe answered {answer} for {request}")
        return answer["ok"]


def sleep_until(deadline):
    """Sleeps until time.monotonic() reaches deadline, finishing with a spin."""
    while True:
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return
        if remaining > 0.002:
            time.sleep(remaining - 0.002)


def calc_by_mouse_then_end(window, program, probe, beats, elapsed):
    """Clicks into the beat box, types the count, clicks Calc, checks the rate
    against the core, clicks End and checks the exit code; returns the rate."""
    window.click("Edit")
    window.wait_focus("Edit", when="after clicking into the beat box")
    window.keys.type_text(beats)
    wait_until(lambda: window.edit_text() == beats, 5.0, f"the edit box to show {beats}")
    window.click("Calc")
    rate = wait_until(lambda: window.text("Label10"), 5.0, "a rate in Label10")
    expected = probe.rate(beats, elapsed, ".")
    harness.check(rate == expected, f"the window shows rate {rate!r} for {beats} beats over "
                  f"{elapsed} ms; the core computes {expected!r}")
    window.click("End")
    code = program.wait(10.0)
    harness.check(code == 0, f"exit code {code} after End, expected 0; output:\n{program.output()}")
    return rate
