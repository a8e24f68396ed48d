"""The window as a screen reader follows it: no control's name or description
over AT-SPI is a layout name, before or after a measurement. And the beat box:
with an event listener registered over AT-SPI, as a screen reader registers
one, real keys typed into the box announce each inserted and deleted
character with its offset, and the caret's moves; the text read back is what
was typed."""

import argparse
import sys

import harness
from harness import check, wait_until
from quendal_window import layout_names_heard, started_window

EVENTS = ("object:text-changed:insert", "object:text-changed:delete", "object:text-caret-moved")


class Announcements:
    """The text events of the beat box, as a screen reader hears them."""

    def __init__(self, atspi):
        from gi.repository import GLib
        self._context = GLib.MainContext.default()
        self.heard = []
        self._listener = atspi.EventListener.new(self._hear)
        for event in EVENTS:
            self._listener.register(event)

    def _hear(self, event):
        if event.source is not None and event.source.get_role_name() == "text":
            text = event.any_data if isinstance(event.any_data, str) else None
            self.heard.append((event.type, event.detail1, text))

    def pump(self):
        """Hands the listener every event that has arrived."""
        while self._context.iteration(False):
            pass

    def wait_for(self, wanted, what):
        """Waits until the events heard end with the wanted ones, in order."""
        def arrived():
            self.pump()
            return self.heard[-len(wanted):] == wanted
        try:
            wait_until(arrived, 10.0, what)
        except harness.HarnessError as error:
            raise harness.HarnessError(f"{error}; heard {self.heard}") from error
        self.heard.clear()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()

    with started_window(args.program, "screen-reader-failure.png") as (_, _, window):
        heard = layout_names_heard(window.ui)
        check(not heard, f"a screen reader hears layout names: {heard}")
        announcements = Announcements(window.ui.atspi)
        window.measure_by_escape()
        heard = layout_names_heard(window.ui)
        check(not heard, f"after a measurement, a screen reader hears layout names: {heard}")
        window.click("Edit")
        window.wait_focus("Edit", when="after clicking into the beat box")
        announcements.pump()
        announcements.heard.clear()

        window.keys.type_text("1")
        announcements.wait_for([("object:text-changed:insert", 0, "1"),
                                ("object:text-caret-moved", 1, None)], "the first digit")
        window.keys.type_text("2")
        announcements.wait_for([("object:text-changed:insert", 1, "2"),
                                ("object:text-caret-moved", 2, None)], "the second digit")
        window.press("BackSpace")
        announcements.wait_for([("object:text-changed:delete", 1, "2"),
                                ("object:text-caret-moved", 1, None)], "the deletion")
        check(window.edit_text() == "1", f"the box reads {window.edit_text()!r}, want '1'")
    print("screen reader: no layout name heard; typed and deleted digits announced with their "
          "offsets, the caret followed, the text read back")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
