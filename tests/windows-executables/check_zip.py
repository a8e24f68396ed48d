#!/usr/bin/env python3
"""Builds the Windows package with CPack and checks what a user unpacks: one
folder holding the program, its README and the licence, nothing else. The
texts have Windows line ends (older Notepads show bare LFs as one long line),
the licence is the project's own, the README says which of the two packages
this is, and the program is an executable of the package's architecture.

Usage: check_zip.py CPACK CPACK_CONFIG SCRATCH_DIR VERSION ARCH LICENSE
ARCH: x64 or x86.
"""

import os
import shutil
import struct
import subprocess
import sys
import zipfile

EXE = "Quendal.exe"
TEXTS = ("README.txt", "LICENSE.txt")

BITS = {"x64": 64, "x86": 32}
# PE/COFF values for each architecture: the machine and the optional header's
# magic (PE32+ for x64, PE32 for x86).
PE_KINDS = {"x64": (0x8664, 0x20B, "AMD64 PE32+"), "x86": (0x14C, 0x10B, "I386 PE32")}


def line_end_fault(text):
    """What is wrong with the line ends of text, or None when every line ends in CRLF."""
    if not text.endswith(b"\r\n"):
        return "does not end with CRLF"
    bare_lf = text.count(b"\n") - text.count(b"\r\n")
    bare_cr = text.count(b"\r") - text.count(b"\r\n")
    if bare_lf or bare_cr:
        return f"has {bare_lf} bare LF and {bare_cr} bare CR line ends"
    return None


def pe_fault(image, arch):
    """What keeps image from being an executable of arch, or None."""
    if image[:2] != b"MZ" or len(image) < 0x40:
        return "no MZ header"
    (pe_offset,) = struct.unpack_from("<I", image, 0x3C)
    # Signature (4 bytes), COFF header (20 bytes), then the optional header's magic.
    if image[pe_offset:pe_offset + 4] != b"PE\0\0" or len(image) < pe_offset + 26:
        return "no PE signature"
    (machine,) = struct.unpack_from("<H", image, pe_offset + 4)
    (magic,) = struct.unpack_from("<H", image, pe_offset + 24)
    want_machine, want_magic, want_name = PE_KINDS[arch]
    if machine != want_machine or magic != want_magic:
        return f"machine {machine:#x}, optional header {magic:#x}; want {want_name}"
    return None


def check_archive(archive, folder, arch, licence):
    names = {info.filename for info in archive.infolist() if not info.is_dir()}
    wanted = {f"{folder}/{name}" for name in (EXE, *TEXTS)}
    if names != wanted:
        return [f"package holds {sorted(names)}, want {sorted(wanted)}"]
    failures = []
    for name in TEXTS:
        fault = line_end_fault(archive.read(f"{folder}/{name}"))
        if fault:
            failures.append(f"{name} {fault}")
    if archive.read(f"{folder}/LICENSE.txt") != licence.replace(b"\n", b"\r\n"):
        failures.append("LICENSE.txt is not the project's LICENSE")
    readme = " ".join(archive.read(f"{folder}/README.txt").decode("utf-8").split())
    if f"this one holds the {BITS[arch]}-bit program ({arch})" not in readme:
        failures.append(f"README.txt does not say it holds the {BITS[arch]}-bit program")
    for other in PE_KINDS:
        if f"{folder.rsplit('-', 1)[0]}-{other}.zip" not in readme:
            failures.append(f"README.txt does not name the {other} package")
    fault = pe_fault(archive.read(f"{folder}/{EXE}"), arch)
    if fault:
        failures.append(f"{EXE}: {fault}")
    return failures


def main(cpack, config, scratch, version, arch, licence_path):
    shutil.rmtree(scratch, ignore_errors=True)
    subprocess.run([cpack, "--config", config, "-B", scratch], check=True)
    packages = [name for name in os.listdir(scratch) if name.endswith(".zip")]
    folder = f"quendal-{version}-windows-{arch}"
    if packages != [f"{folder}.zip"]:
        print(f"FAIL: CPack made {packages}, want {folder}.zip")
        return 1
    with open(licence_path, "rb") as handle:
        licence = handle.read()
    with zipfile.ZipFile(os.path.join(scratch, packages[0])) as archive:
        failures = check_archive(archive, folder, arch, licence)
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
