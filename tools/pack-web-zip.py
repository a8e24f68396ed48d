#!/usr/bin/env python3
"""Packs the page's folder into a zip whose bytes follow from its files alone.

Usage: pack-web-zip.py OUTPUT FOLDER PREFIX NAME... [PATH...]
Each NAME is a file of FOLDER; each absolute PATH is a file added by its own
name. In the zip every file sits under PREFIX/, in the order given, with the
time 1980-01-01 00:00 and the mode 0644, deflated.
"""

import os
import sys
import zipfile

FIXED_TIME = (1980, 1, 1, 0, 0, 0)


def main(argv):
    if len(argv) < 5:
        sys.stderr.write(__doc__)
        return 2
    output, folder, prefix = argv[1:4]
    temporary = output + ".part"
    with zipfile.ZipFile(temporary, "w") as archive:
        for name in argv[4:]:
            path = name if os.path.isabs(name) else os.path.join(folder, name)
            entry = zipfile.ZipInfo(prefix + "/" + os.path.basename(name), FIXED_TIME)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.external_attr = 0o100644 << 16
            entry.create_system = 3  # Unix, so that the mode is read
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(temporary, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
