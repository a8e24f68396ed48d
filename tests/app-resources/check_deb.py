#!/usr/bin/env python3
"""Builds the Debian package into a scratch directory and checks its control
fields, that every installed file is where a Linux desktop looks for it, and
the documents Debian's policy asks for: the machine-readable copyright file
with the licence text of LICENSE, the changelog and the manual page, both
compressed without a name or time stamp.

Usage: check_deb.py CPACK CPACK_CONFIG SCRATCH APP_ID VERSION ICON_SIZES LICENSE
ICON_SIZES: the window icon's sizes, comma-separated.
"""

import glob
import gzip
import os
import re
import shutil
import subprocess
import sys

from installed_files import installed_files

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def deb_field(deb, field):
    return subprocess.run(["dpkg-deb", "-f", deb, field], capture_output=True, text=True).stdout.strip()


def relations(field):
    """A Depends-style field as a list of sets of alternatives."""
    return [{alt.split("(")[0].strip() for alt in part.split("|")} for part in field.split(",")]


def check_gzip(path, name):
    """Compressed by gzip -n -9: no file name, no time stamp."""
    with open(path, "rb") as handle:
        header = handle.read(10)
    expect(header[:3] == b"\x1f\x8b\x08", f"{name} is not gzip data")
    expect(header[3] & 0x08 == 0, f"{name} carries a file name")
    expect(header[4:8] == b"\0\0\0\0", f"{name} carries a time stamp")
    with gzip.open(path, "rt", encoding="utf-8") as handle:
        return handle.read()


def check_copyright(path, license_path):
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    paragraphs = text.strip().split("\n\n")
    expect(paragraphs[0].startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
        "copyright: no Format line of the machine-readable format")
    files = [p for p in paragraphs if p.startswith("Files:")]
    expect(len(files) == 1 and "\nLicense: MIT" in files[0] and "\nCopyright: 2026 Quendal developers"
           in files[0], f"copyright: Files paragraph {files}")
    licenses = [p for p in paragraphs if p.startswith("License: MIT\n")]
    expect(len(licenses) == 1, "copyright: no stand-alone License: MIT paragraph")
    if licenses:
        body = [line[1:] for line in licenses[0].splitlines()[1:]]
        body = "\n".join("" if line == "." else line for line in body)
        with open(license_path, encoding="utf-8") as handle:
            license_text = handle.read()
        expect(body.startswith("Permission") and body.strip() in license_text,
               "copyright: the MIT text differs from LICENSE")


def check_documents(root, version, license_path):
    doc = os.path.join(root, "usr/share/doc/quendal")
    if os.path.exists(os.path.join(doc, "copyright")):
        check_copyright(os.path.join(doc, "copyright"), license_path)
    if os.path.exists(os.path.join(doc, "changelog.gz")):
        changelog = check_gzip(os.path.join(doc, "changelog.gz"), "changelog.gz")
        expect(re.match(rf"quendal \({re.escape(version)}\) \S+; urgency=\w+\n", changelog),
               f"changelog.gz does not open with this version's entry: {changelog[:60]!r}")
        expect(re.search(r"\n -- .+ <.+>  \w{3}, \d\d \w{3} \d{4} \d\d:\d\d:\d\d [+-]\d{4}\n",
                         changelog), "changelog.gz: no signature line")
    manual = os.path.join(root, "usr/share/man/man1/quendal.1.gz")
    if os.path.exists(manual):
        page = check_gzip(manual, "quendal.1.gz")
        expect(page.count(".TH QUENDAL 1 ") == 1, "quendal.1.gz: not a section 1 page")
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "KEYS", "FILES",
                        '"EXIT STATUS"'):
            expect(f"\n.SH {section}\n" in page, f"quendal.1.gz has no {section} section")
        expect(version in page, "quendal.1.gz does not name this version")
        warnings = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", manual],
                                  capture_output=True, text=True,
                                  env={**os.environ, "LC_ALL": "C.UTF-8", "MANWIDTH": "80"})
        expect(warnings.returncode == 0 and not warnings.stderr.strip(),
               f"man --warnings on quendal.1.gz: {warnings.stderr.strip()}")


def main(cpack, config, scratch, app_id, version, icon_sizes, license_path):
    shutil.rmtree(scratch, ignore_errors=True)
    build = subprocess.run([cpack, "-G", "DEB", "--config", config, "-B", scratch],
                           capture_output=True, text=True)
    debs = glob.glob(os.path.join(scratch, "*.deb"))
    if build.returncode != 0 or len(debs) != 1:
        print(f"FAIL: cpack gave {debs}:\n{build.stdout}{build.stderr}")
        return 1
    deb = debs[0]
    for field, value in (("Package", "quendal"), ("Version", version), ("Section", "sound"),
                         ("Architecture", "amd64")):
        expect(deb_field(deb, field) == value, f"{field}: {deb_field(deb, field)!r}, want {value!r}")
    expect(deb_field(deb, "Maintainer") != "", "no Maintainer")
    depends = relations(deb_field(deb, "Depends"))
    for wanted_relation in ({"libqt6widgets6"}, {"libqt6gui6"}, {"libqt6core6"}, {"libc6"},
                            {"fonts-wine"}, {"fonts-ipafont-gothic", "fonts-japanese-gothic"}):
        expect(wanted_relation in depends, f"Depends lacks {wanted_relation}: {depends}")

    listing = subprocess.run(["dpkg-deb", "--contents", deb], capture_output=True, text=True).stdout
    modes = {line.split()[-1].lstrip("."): line.split()[0] for line in listing.splitlines()}
    wanted = installed_files(app_id, icon_sizes)
    for path in wanted:
        expect(path in modes, f"package lacks {path}")
    expect(modes.get("/usr/bin/Quendal", "").startswith("-rwxr-xr-x"),
           f"/usr/bin/Quendal mode {modes.get('/usr/bin/Quendal')}")
    strays = [p for p in modes if modes[p].startswith("-") and not p.startswith(("/usr/bin/", "/usr/share/"))]
    expect(not strays, f"files outside /usr/bin and /usr/share: {strays}")
    links = {line.split()[-3].lstrip("."): line.split()[-1] for line in listing.splitlines()
             if line.startswith("l")}
    expect(links == {"/usr/bin/quendal": "Quendal", "/usr/share/man/man1/Quendal.1.gz": "quendal.1.gz"},
           f"links {links}: want the command quendal and its manual page under the program's name")

    root = os.path.join(scratch, "root")
    subprocess.run(["dpkg-deb", "--extract", deb, root], check=True)
    check_documents(root, version, license_path)
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
