#!/usr/bin/env python3
"""Builds the Windows package with CPack and checks what a user unpacks: one
folder holding the program, the README and the licence, nothing else.

Usage: check_zip.py CPACK CPACK_CONFIG SCRATCH_DIR
"""

import os
import shutil
import subprocess
import sys
import zipfile

WANTED = {"Quendal.exe", "README.md", "LICENSE"}


def main(cpack, config, scratch):
    shutil.rmtree(scratch, ignore_errors=True)
    subprocess.run([cpack, "--config", config, "-B", scratch], check=True)
    packages = [name for name in os.listdir(scratch) if name.endswith(".zip")]
    if len(packages) != 1:
        print(f"FAIL: CPack made {packages}, want one .zip")
        return 1
    package_name = packages[0][: -len(".zip")]
    with zipfile.ZipFile(os.path.join(scratch, packages[0])) as archive:
        names = {info.filename for info in archive.infolist() if not info.is_dir()}
        wanted = {f"{package_name}/{name}" for name in WANTED}
        failures = []
        if names != wanted:
            failures.append(f"package holds {sorted(names)}, want {sorted(wanted)}")
        elif not archive.read(f"{package_name}/Quendal.exe").startswith(b"MZ"):
            failures.append("Quendal.exe in the package is not an executable")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
