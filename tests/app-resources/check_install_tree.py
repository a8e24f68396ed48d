#!/usr/bin/env python3
"""Installs the desktop integration into a scratch prefix and checks it the way a
Linux desktop reads it: the entry, the hicolor icons its bare Icon= name points
at, and the metainfo that names the entry.

Usage: check_install_tree.py CMAKE BUILD_DIR DATADIR APP_ID SCRATCH ICON_SIZES
ICON_SIZES: the window icon's sizes, comma-separated.
"""

import configparser
import os
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def installed_files(root):
    return {os.path.relpath(os.path.join(d, f), root) for d, _, files in os.walk(root) for f in files}


def check_png(path, size):
    with open(path, "rb") as handle:
        header = handle.read(33)
    width, height, depth, colour = struct.unpack(">IIBB", header[16:26])
    expect(header.startswith(b"\x89PNG") and (width, height, depth, colour) == (size, size, 8, 6),
           f"{path}: {width} x {height}, depth {depth}, colour type {colour}; want {size} px RGBA")


def check_desktop_entry(path, app_id):
    entry = configparser.ConfigParser(interpolation=None)
    entry.optionxform = str
    entry.read(path, encoding="utf-8")
    section = entry["Desktop Entry"] if entry.has_section("Desktop Entry") else {}
    for key, value in (("Type", "Application"), ("Name", "Quendal"), ("Exec", "Quendal"),
                       ("Icon", app_id)):
        expect(section.get(key) == value, f"desktop entry {key}={section.get(key)!r}, want {value!r}")
    validator = subprocess.run(["desktop-file-validate", path], capture_output=True, text=True)
    # desktop-file-validate reports some errors with exit code 0: any output fails.
    expect(validator.returncode == 0 and not (validator.stdout + validator.stderr).strip(),
           f"desktop-file-validate: {validator.stdout}{validator.stderr}")


def check_metainfo(path, app_id):
    root = ET.parse(path).getroot()
    launchables = [(l.get("type"), l.text) for l in root.findall("launchable")]
    expect(root.findtext("id") == app_id, f"metainfo id {root.findtext('id')!r}")
    expect(launchables == [("desktop-id", f"{app_id}.desktop")], f"metainfo launchables {launchables}")


def main(cmake, build_dir, datadir, app_id, scratch, icon_sizes):
    shutil.rmtree(scratch, ignore_errors=True)
    prefix = os.path.join(scratch, "usr")
    install = subprocess.run([cmake, "--install", build_dir, "--component", "desktop",
                              "--prefix", prefix], capture_output=True, text=True)
    if install.returncode != 0:
        print(f"FAIL: cmake --install: {install.stdout}{install.stderr}")
        return 1
    share = os.path.join(prefix, datadir)
    icons = {f"icons/hicolor/{s}x{s}/apps/{app_id}.png": int(s) for s in icon_sizes.split(",")}
    wanted = {f"applications/{app_id}.desktop", f"metainfo/{app_id}.metainfo.xml",
              f"icons/hicolor/scalable/apps/{app_id}.svg", *icons}
    found = installed_files(share)
    expect(found == wanted, f"installed {sorted(found)}, want {sorted(wanted)}")
    expect(installed_files(prefix) == {os.path.join(datadir, f) for f in found},
           "files installed outside the data directory")
    for relative, size in icons.items():
        if relative in found:
            check_png(os.path.join(share, relative), size)
    svg = os.path.join(share, f"icons/hicolor/scalable/apps/{app_id}.svg")
    if os.path.exists(svg):
        expect(ET.parse(svg).getroot().tag == "{http://www.w3.org/2000/svg}svg", "scalable icon is no SVG")
    desktop = os.path.join(share, f"applications/{app_id}.desktop")
    if os.path.exists(desktop):
        check_desktop_entry(desktop, app_id)
    metainfo = os.path.join(share, f"metainfo/{app_id}.metainfo.xml")
    if os.path.exists(metainfo):
        check_metainfo(metainfo, app_id)
    tree = subprocess.run(["appstreamcli", "validate-tree", "--no-net", scratch],
                          capture_output=True, text=True)
    expect(tree.returncode == 0, f"appstreamcli validate-tree: {tree.stdout}{tree.stderr}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
