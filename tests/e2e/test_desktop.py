"""The command and the desktop binding: the program started as `quendal`, the
lower-case link to the program file that Debian's convention asks for, opens
its window; the window's X11 class is the desktop entry's StartupWMClass, so
docks tie the window to the entry's icon; and the error box keeps the caption
"Quendal", which comes from the program file's name, not the command's."""

import argparse
import configparser
import os
import sys

import harness
from harness import check, wait_until
from quendal_window import started_window


def startup_wm_class(desktop_file):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(desktop_file, encoding="utf-8")
    return entry["Desktop Entry"].get("StartupWMClass")


def other_window_of(session, program, main_window):
    """A viewable top-level window of the program besides its main window."""
    from Xlib import X
    from Xlib.error import XError
    for window in session.display.screen().root.query_tree().children:
        try:
            if (window.id != main_window.id and window.get_attributes().map_state == X.IsViewable
                    and session.window_pid(window) == program.pid):
                return window
        except XError:
            continue
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True, help="the lower-case link to the program")
    parser.add_argument("--desktop-file", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()
    check(os.path.islink(args.program) and os.path.basename(args.program) == "quendal",
          f"{args.program} is not the link named quendal")
    wanted_class = startup_wm_class(args.desktop_file)

    with started_window(args.program, "desktop-failure.png") as (session, program, window):
        instance, window_class = window.window.get_wm_class()
        check(window_class == wanted_class,
              f"WM_CLASS is ({instance!r}, {window_class!r}); StartupWMClass is {wanted_class!r}")

        # A beat count that is not a number brings up the error box.
        window.measure_by_escape()
        window.click("Edit")
        window.wait_focus("Edit", when="after clicking into the beat box")
        window.keys.type_text("x")
        harness.wait_until(lambda: window.edit_text() == "x", 5.0, "the edit box to show x")
        window.click("Calc")
        box = wait_until(lambda: other_window_of(session, program, window.window), 10.0,
                         "the error box")
        caption = session._window_title(box)
        check(caption == "Quendal", f"the error box's caption is {caption!r}, want 'Quendal'")
        session.focus(box)  # there is no window manager to do it
        window.press("Return")  # OK
        wait_until(lambda: other_window_of(session, program, window.window) is None, 10.0,
                   "the error box to close")
        window.click("End")
        code = program.wait(10.0)
        check(code == 0, f"exit code {code} after End, expected 0; output:\n{program.output()}")
    print(f"desktop: started as quendal, WM_CLASS class {window_class!r} == StartupWMClass, "
          f"error box caption {caption!r}, exit code 0")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
