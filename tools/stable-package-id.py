#!/usr/bin/env python3
"""Gives an Emscripten program's packed files an id that follows from their bytes.

Usage: stable-package-id.py SCRIPT DATA
Emscripten's file packager names each package with a random UUID, which only
its cache of packages (not used here) reads; the script then differs from one
build to the next. The UUID becomes one derived from DATA's SHA-256.
"""

import hashlib
import re
import sys
import uuid


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    script, data = argv[1:]
    with open(data, "rb") as packed:
        digest = hashlib.sha256(packed.read()).digest()
    stable = str(uuid.UUID(bytes=digest[:16], version=4))
    with open(script, encoding="utf-8") as source:
        text = source.read()
    text, count = re.subn(r'"package_uuid":"[0-9a-f-]{36}"', f'"package_uuid":"{stable}"', text)
    if count != 1:
        sys.stderr.write(f"{script}: {count} package ids, expected one\n")
        return 1
    with open(script, "w", encoding="utf-8") as target:
        target.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
