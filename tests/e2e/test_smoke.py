"""Smoke test: the real program opens its window at the right size under a
bare X server and ends with exit code 0 when End is pressed from the keyboard."""

import argparse
import sys

import harness
from quendal_window import CLIENT_SIZE, started_window


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    harness.skip_without_xvfb()

    with started_window(args.program, "smoke-failure.png") as (session, program, window):
        size = session.client_size(window.window)
        harness.check(size == CLIENT_SIZE,
                      f"client size is {size[0]}x{size[1]}, expected 539x179")
        # Stop is disabled, so Tab goes from Start straight to End.
        window.press("Tab")
        window.wait_focus("End")
        window.press("space")
        code = program.wait(10.0)
        harness.check(code == 0, f"exit code {code}, expected 0; output:\n{program.output()}")
    print("smoke: window 539x179, End by keyboard, exit code 0")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
