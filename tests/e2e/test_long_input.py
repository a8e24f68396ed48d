"""End to end with a very long beat text: 1,000,000 characters pasted into the
beat box of the real program under a bare X server. Calc shows the error box
at once, within the screen, with the start and the end of the message around
an ellipsis; Ctrl+C in it copies the whole message; after OK the window works
as before. A text that fits is shown whole. How fast the box appears is the
benchmark's business (bench/startup/long_input_bench.py); this checks what
happens."""

import argparse
import re
import sys

import harness
from harness import check
from quendal_window import CalcProbe, started_window

LONG_LENGTH = 1_000_000
SUFFIX = "' は浮動小数点数ではありません."
ELLIPSIS = "\u2026"


def beat_text(length):
    """A beat text that is not a number, with words to wrap and its own start and end."""
    body = "start " + "8 beats, " * (length // 9 + 1)
    return body[:length - 4] + " end"


def conversion_message(text):
    return "'" + text + SUFFIX


def copied_layout(message):
    """What Ctrl+C in the box copies: the system message box's layout."""
    rule = "---------------------------\n"
    return rule + "Quendal\n" + rule + message + "\n" + rule + "OK   \n" + rule


def copied_from_box(session):
    """The clipboard's text once the box has put its own there (it starts with a rule)."""
    text = session.clipboard()
    return text if text.startswith("---") else None


def paste_into_edit(session, window, text):
    """Replaces the beat box's text by text, pasted from the clipboard."""
    session.set_clipboard(text)
    window.click("Edit")
    window.wait_focus("Edit", when="after clicking into the beat box")
    window.press("ctrl+a")
    window.press("ctrl+v")
    text_of = window.ui.atspi.Text
    harness.wait_until(lambda: text_of.get_character_count(window.edit) == len(text), 60.0,
                       f"the beat box to hold the {len(text)} pasted characters")


def calc_and_read_box(session, program, window):
    """Clicks Calc; returns the box's X window and the text it shows."""
    session.watch_maps()
    window.click("Calc")
    box, _ = session.wait_map(program.pid, 30.0)
    check(box.id != window.window.id, "Calc mapped no window besides the main one")
    session.focus(box)

    def box_text():
        for node in window.ui.nodes():
            if node.get_role_name() == "label" and "は浮動小数点数ではありません" in (node.get_name() or ""):
                return node.get_name()
        return None
    return box, harness.wait_until(box_text, 10.0, "the error box's text")


def check_box_on_screen(session, box):
    root = session.display.screen()
    geometry = box.get_geometry()
    position = box.translate_coords(root.root, 0, 0)
    left, top = -position.x, -position.y
    check(left >= 0 and top >= 0 and left + geometry.width <= root.width_in_pixels
          and top + geometry.height <= root.height_in_pixels,
          f"the box at {left},{top} {geometry.width}x{geometry.height} leaves the "
          f"{root.width_in_pixels}x{root.height_in_pixels} screen")


def dismiss(session, window, program):
    window.press("Return")
    session.wait_map(program.pid, 10.0, unmap=True)
    window.wait_focus("Calc", when="after OK (the focus returns to where it was)")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--calcprobe", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()
    harness.skip_without_xclip()
    probe = CalcProbe(args.calcprobe)

    with started_window(args.program, "long-input-failure.png") as (session, program, window):
        window.measure_by_escape(0.3)

        # A million characters: the start and the end of the message around "…".
        long_text = beat_text(LONG_LENGTH)
        message = conversion_message(long_text)
        paste_into_edit(session, window, long_text)
        box, shown = calc_and_read_box(session, program, window)
        check_box_on_screen(session, box)
        check(shown.count(ELLIPSIS) == 1, f"the box shows no single ellipsis: {shown[:200]!r}")
        head, tail = (part.replace("\n", "") for part in shown.split(ELLIPSIS))
        check(message.startswith(head) and len(head) > 0,
              f"the box does not start with the message's start: {head[:80]!r}")
        check(message.endswith(tail) and tail.endswith(SUFFIX),
              f"the box does not end with the message's end: {tail[-80:]!r}")
        window.press("ctrl+c")
        copied = harness.wait_until(lambda: copied_from_box(session), 30.0,
                                    "the box's text on the clipboard")
        check(copied == copied_layout(message),
              f"Ctrl+C copied {len(copied)} characters, not the whole message "
              f"({len(message)}) in the box's layout")
        dismiss(session, window, program)
        check(window.text("Label10") == "", "the rate changed after the error")

        # A text that fits is shown whole, broken into lines only.
        short_text = beat_text(300)
        paste_into_edit(session, window, short_text)
        box, shown = calc_and_read_box(session, program, window)
        check_box_on_screen(session, box)
        check(shown.replace("\n", "") == conversion_message(short_text),
              f"the box does not show the whole message: {shown!r}")
        dismiss(session, window, program)

        # The window still measures.
        window.measure_by_escape(0.3)
        elapsed = int("".join(c for c in window.text("Label3") if c.isdigit()))
        paste_into_edit(session, window, "8")
        window.click("Calc")
        rate = harness.wait_until(lambda: window.text("Label10"), 5.0, "a rate in Label10")
        separators = re.sub(r"\d", "", rate)
        expected = probe.rate("8", elapsed, separators[-1] if separators else ".")
        check(rate == expected, f"rate {rate!r} after the long input; the core computes "
              f"{expected!r} for 8 beats over {elapsed} ms")
    print(f"long input: {LONG_LENGTH} characters, box shown with the start and end, "
          f"Ctrl+C copied {len(copied)} characters; a 300-character text shown whole; "
          f"then rate {rate}")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
