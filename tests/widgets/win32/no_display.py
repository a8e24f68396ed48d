#!/usr/bin/env python3
"""Quendal.exe when its first window cannot be made: started without DISPLAY
inside a Wine session whose desktop has one, Wine gives the process no window
driver and its first CreateWindowExW fails with last error 0. The program must
end with exit code 1 and say which call failed, in the message list's words, on
its standard error stream (no box can be shown): never std::terminate, never a
message that names success, never a hang.

Needs a prepared WINEPREFIX whose session has a display (tools/with-wine --xvfb)."""

import argparse
import os
import subprocess
import sys
import tempfile

EXPECTED = "アプリケーションエラー: システム関数 CreateWindowExW の呼び出しに失敗しました."
SKIP = 77


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--wine", required=True)
    parser.add_argument("--program", required=True)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("SKIP: the Wine session has no display, so the window is refused anyway",
              file=sys.stderr)
        return SKIP
    env = {name: value for name, value in os.environ.items()
           if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
    # Through files: Wine's helper processes may inherit a pipe and hold it open.
    with tempfile.TemporaryFile() as output, tempfile.TemporaryFile() as errors:
        try:
            code = subprocess.run([args.wine, args.program], env=env, stdin=subprocess.DEVNULL,
                                  stdout=output, stderr=errors, timeout=60).returncode
        except subprocess.TimeoutExpired:
            print("FAIL: the program did not end within 60 s", file=sys.stderr)
            return 1
        errors.seek(0)
        lines = errors.read().decode("utf-8", errors="replace").splitlines()
    own = [line for line in lines if ":err:" not in line and ":fixme:" not in line]
    problems = []
    if code != 1:
        problems.append(f"exit code {code}, expected 1")
    if EXPECTED not in own:
        problems.append(f"no line {EXPECTED!r}")
    if any("terminate called" in line or "Success" in line for line in own):
        problems.append("std::terminate, or a message naming success")
    if problems:
        print("FAIL: " + "; ".join(problems) + "\n" + "\n".join(lines), file=sys.stderr)
        return 1
    print(f"no window driver: exit code 1, {EXPECTED}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
