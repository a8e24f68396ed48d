#!/usr/bin/env python3
"""Builds the Debian package into a scratch directory and checks its control
fields and that every installed file is where a Linux desktop looks for it.

Usage: check_deb.py CPACK CPACK_CONFIG SCRATCH APP_ID VERSION ICON_SIZES
ICON_SIZES: the window icon's sizes, comma-separated.
"""

import glob
import os
import shutil
import subprocess
import sys

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def deb_field(deb, field):
    return subprocess.run(["dpkg-deb", "-f", deb, field], capture_output=True, text=True).stdout.strip()


def package_names(relation):
    """Package names of a Depends-style field, alternatives included."""
    return {alt.split("(")[0].strip() for part in relation.split(",") for alt in part.split("|")}


def main(cpack, config, scratch, app_id, version, icon_sizes):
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
    depends = package_names(deb_field(deb, "Depends"))
    for package in ("libqt6widgets6", "libqt6gui6", "libqt6core6", "libc6", "fonts-ipafont-gothic"):
        expect(package in depends, f"Depends lacks {package}: {sorted(depends)}")
    expect("fonts-wine" in package_names(deb_field(deb, "Recommends")), "Recommends lacks fonts-wine")

    listing = subprocess.run(["dpkg-deb", "--contents", deb], capture_output=True, text=True).stdout
    modes = {line.split()[-1].lstrip("."): line.split()[0] for line in listing.splitlines()}
    wanted = ["/usr/bin/Quendal", f"/usr/share/applications/{app_id}.desktop",
              f"/usr/share/metainfo/{app_id}.metainfo.xml",
              f"/usr/share/icons/hicolor/scalable/apps/{app_id}.svg"]
    wanted += [f"/usr/share/icons/hicolor/{s}x{s}/apps/{app_id}.png" for s in icon_sizes.split(",")]
    for path in wanted:
        expect(path in modes, f"package lacks {path}")
    expect(modes.get("/usr/bin/Quendal", "").startswith("-rwxr-xr-x"),
           f"/usr/bin/Quendal mode {modes.get('/usr/bin/Quendal')}")
    strays = [p for p in modes if modes[p].startswith("-") and not p.startswith(("/usr/bin/", "/usr/share/"))]
    expect(not strays, f"files outside /usr/bin and /usr/share: {strays}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
