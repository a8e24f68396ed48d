#!/usr/bin/env python3
"""Writes a zip's entries again so that its bytes depend on its contents alone.

CPack's zip writer stores in every entry the builder's user and group ids and
the files' times, in the builder's time zone. The entries written here keep
their names, order, data and modes; each is time-stamped with EPOCH (seconds,
written in UTC) and carries no owner and no further time fields.

Usage: reproducible-zip.py EPOCH ZIP...
"""

import os
import sys
import time
import zipfile

UNIX = 3  # the system that made the entry: unpackers then read its modes


def rewrite(path, epoch):
    stamp = time.gmtime(epoch)[:6]
    with zipfile.ZipFile(path) as source:
        entries = [(info, source.read(info)) for info in source.infolist()]
    written = f"{path}.tmp"
    with zipfile.ZipFile(written, "w") as target:
        for info, data in entries:
            entry = zipfile.ZipInfo(info.filename, date_time=stamp)
            entry.create_system = UNIX
            entry.external_attr = info.external_attr
            target.writestr(entry, data, compress_type=zipfile.ZIP_DEFLATED, compresslevel=9)
    os.replace(written, path)


def main(epoch, paths):
    for path in paths:
        rewrite(path, int(epoch))
    return 0


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2:]))
