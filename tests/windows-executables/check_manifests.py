#!/usr/bin/env python3
"""Checks that every given test program carries the program's manifest, byte
for byte, and only that one, so that the tests run on the controls users get
(common controls 6) and not on the system's older ones.

Usage: check_manifests.py WRESTOOL PROGRAM.exe TEST.exe...
"""

import subprocess
import sys

RT_MANIFEST = 24


def manifests(wrestool, exe):
    """The raw manifests the executable carries, in directory order."""
    listing = subprocess.run([wrestool, "-l", f"--type={RT_MANIFEST}", exe],
                             capture_output=True, text=True, check=True).stdout
    found = []
    for line in listing.splitlines():
        name = line.split("--name=")[1].split()[0]
        found.append(subprocess.run([wrestool, "-x", "--raw", f"--type={RT_MANIFEST}",
                                     f"--name={name}", exe], capture_output=True,
                                    check=True).stdout)
    return found


def main(wrestool, program, tests):
    wanted = manifests(wrestool, program)
    if len(wanted) != 1:
        print(f"FAIL: {program} carries {len(wanted)} manifests, want one")
        return 1
    failures = []
    for test in tests:
        found = manifests(wrestool, test)
        if len(found) != 1:
            failures.append(f"{test} carries {len(found)} manifests, want one")
        elif found != wanted:
            failures.append(f"{test} carries another manifest than {program}")
    for failure in failures:
        print(f"FAIL: {failure}")
    print(f"{len(tests) - len(failures)} of {len(tests)} test programs carry the program's manifest")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2], sys.argv[3:]))
