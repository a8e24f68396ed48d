"""--help and --version on a real X display: the answer is printed and the
program ends by itself with exit code 0. Had it opened its window, it would
run until the window closed. (Without a display, and on Qt's offscreen
platform, app_process_test checks the same.)"""

import argparse
import sys

import harness
from harness import check

def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--program", required=True)
    parser.add_argument("--version", required=True, dest="version")
    args = parser.parse_args()
    cases = (
        ("--help", lambda lines: lines[:1] and lines[0].startswith("Usage: quendal ")),
        ("--version", lambda lines: lines == [f"Quendal {args.version}"]),
    )
    harness.skip_without_xvfb()
    with harness.Session(accessibility=False) as session:
        for option, answered in cases:
            program = session.launch([args.program, option])
            code = program.wait(10.0)
            lines = program.output().splitlines()
            check(code == 0, f"{option}: exit code {code}; output:\n{program.output()}")
            check(answered(lines), f"{option} printed {lines!r}")
    print("command line: --help and --version answered on a display, exit code 0")
    return 0


if __name__ == "__main__":
    sys.exit(harness.run_test(main))
