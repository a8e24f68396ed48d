#!/usr/bin/env python3
"""The page's zip holds the page's folder as built, with fixed times and modes,
and packing the folder again gives the same bytes: the zip follows from its files.

Usage: check_zip.py ZIP FOLDER PACKER NAME...   (NAME: the folder's files, in the zip's order)"""

import os
import subprocess
import sys
import tempfile
import zipfile

def fail(message):
    print(f"check_zip: {message}")
    sys.exit(1)


def main(zip_path, folder, packer, page_files):
    prefix = os.path.basename(zip_path)[: -len(".zip")]
    with zipfile.ZipFile(zip_path) as archive:
        entries = archive.infolist()
        names = [entry.filename for entry in entries]
        expected = [f"{prefix}/{name}" for name in page_files + ["LICENSE"]]
        if names != expected:
            fail(f"entries {names}, expected {expected}")
        for entry in entries:
            if entry.date_time != (1980, 1, 1, 0, 0, 0) or entry.external_attr >> 16 != 0o100644:
                fail(f"{entry.filename}: time {entry.date_time}, mode {oct(entry.external_attr >> 16)}")
        for name in page_files:
            with open(os.path.join(folder, name), "rb") as built:
                if archive.read(f"{prefix}/{name}") != built.read():
                    fail(f"{name} differs from the built file")
    license_path = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(packer))), "LICENSE")
    with tempfile.TemporaryDirectory() as scratch:
        again = os.path.join(scratch, os.path.basename(zip_path))
        subprocess.run([sys.executable, packer, again, folder, prefix, *page_files, license_path],
                       check=True)
        with open(again, "rb") as second, open(zip_path, "rb") as first:
            if second.read() != first.read():
                fail("packing the same files again gives other bytes")
    print(f"check_zip: {zip_path} holds the page as built, reproducibly")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        print(__doc__)
        sys.exit(2)
    main(sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:])
