#!/usr/bin/env python3
"""Checks a built Windows executable from outside.

Always: a PE of the given architecture and subsystem that imports only system DLLs of a
fixed list (objdump -p), so it runs from any folder without a DLL beside it.
With --messages: its string tables hold exactly the message list, tagged
language-neutral, and the texts are stored nowhere else in the file. With resource options: its resources, read with wrestool,
hold exactly the named group icons, each the same images as its icon file at
the listed sizes (32 bits, PNG-compressed at --png-size only), the version
block's fields and the manifest, all tagged US English, besides the string
tables.

Usage: check_exe.py --objdump OBJDUMP --wrestool WRESTOOL --arch x64|x86
           --subsystem console|windows [--messages LIST]
           [--version V --png-size N --icon NAME ICO SIZES [--icon ...]] FILE.exe
SIZES: the image sizes in file order, comma-separated.
"""

import argparse
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "app-resources"))
import check_windows_res as res  # noqa: E402

# The system's own DLLs a program of ours may use; anything else would have to
# ship beside the executable.
ALLOWED_DLLS = {
    "kernel32.dll", "user32.dll", "gdi32.dll", "comctl32.dll", "msvcrt.dll", "winmm.dll",
    "advapi32.dll", "shell32.dll", "ole32.dll", "oleaut32.dll", "uxtheme.dll", "imm32.dll",
}
# The runtime every MinGW program links: a missing one means a broken read.
REQUIRED_DLLS = {"kernel32.dll", "msvcrt.dll"}
SUBSYSTEMS = {"windows": 2, "console": 3}
# objdump's name for each architecture's file format.
FORMATS = {"x64": "pei-x86-64", "x86": "pei-i386"}


def check_imports(objdump, exe, arch, subsystem):
    dump = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True).stdout
    found = re.search(r"file format (\S+)", dump)
    actual = found.group(1) if found else None
    res.expect(actual == FORMATS[arch], f"file format {actual}, want {FORMATS[arch]} ({arch})")
    found = re.search(r"^Subsystem\s+([0-9a-fA-F]+)", dump, re.MULTILINE)
    actual = int(found.group(1), 16) if found else None
    res.expect(actual == SUBSYSTEMS[subsystem],
               f"subsystem {actual}, want {SUBSYSTEMS[subsystem]} ({subsystem})")
    dlls = {name.lower() for name in re.findall(r"DLL Name: (\S+)", dump)}
    res.expect(dlls <= ALLOWED_DLLS, f"imports non-system DLLs: {sorted(dlls - ALLOWED_DLLS)}")
    res.expect(REQUIRED_DLLS <= dlls, f"imports {sorted(dlls)}; want at least {sorted(REQUIRED_DLLS)}")
    print(f"imports: {', '.join(sorted(dlls))}")


def read_resources(wrestool, exe):
    """[(type, name, language, payload)] like check_windows_res.parse_res."""
    listing = subprocess.run([wrestool, "-l", exe], capture_output=True, text=True, check=True).stdout
    resources = []
    for line in listing.splitlines():
        found = re.match(r"--type=(\d+) --name=(?:'([^']*)'|(\d+)) --language=(\d+)", line)
        res.expect(found is not None, f"unexpected wrestool line: {line}")
        if not found:
            continue
        kind, text_name, number, language = found.groups()
        name = text_name if text_name is not None else int(number)
        payload = subprocess.run(
            [wrestool, "-x", "--raw", f"--type={kind}", f"--name={name}", f"--language={language}",
             exe], capture_output=True, check=True).stdout
        resources.append((int(kind), name, int(language), payload))
    return resources


def check_texts_only_in_resources(exe, messages):
    """The program reads its texts from the string table: no second copy is
    compiled in (UTF-16, as a char16_t literal would be stored)."""
    with open(exe, "rb") as handle:
        image = handle.read()
    for number, text in messages.items():
        copies = image.count(text.encode("utf-16-le"))
        res.expect(copies == 1, f"string {number} is stored {copies} times, want once "
                   "(in the string table)")


def check_resources(resources, args):
    names = sorted(name for name, _, _ in args.icon)
    groups = sorted((name, lang) for kind, name, lang, _ in resources if kind == res.RT_GROUP_ICON)
    res.expect(groups == [(name, res.US_ENGLISH) for name in names],
               f"group icons {groups}, want {names} in US English")
    icon_images = sum(len(sizes.split(",")) for _, _, sizes in args.icon)
    images = [r for r in resources if r[0] == res.RT_ICON]
    res.expect(len(images) == icon_images and all(r[2] == res.US_ENGLISH for r in images),
               f"{len(images)} icon images, want {icon_images} in US English")
    # File views show the first group icon of the resource directory.
    listed = [name for kind, name, _, _ in resources if kind == res.RT_GROUP_ICON]
    res.expect(listed[:1] == ["MAINICON"], f"group icons in directory order {listed}, "
               "want MAINICON first")
    for name, ico_path, sizes in args.icon:
        with open(ico_path, "rb") as handle:
            ico = handle.read()
        res.check_group_icon(resources, name, ico, [int(s) for s in sizes.split(",")],
                             args.png_size)
    res.check_version(resources, args.version)
    res.check_manifest(resources)
    kinds = sorted({r[0] for r in resources} - {res.RT_STRING})
    res.expect(kinds == [res.RT_ICON, res.RT_GROUP_ICON, res.RT_VERSION, res.RT_MANIFEST],
               f"resource types {kinds}")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--wrestool", required=True)
    parser.add_argument("--arch", required=True, choices=sorted(FORMATS))
    parser.add_argument("--subsystem", required=True, choices=sorted(SUBSYSTEMS))
    parser.add_argument("--messages", help="the message list the string tables must hold")
    parser.add_argument("--version")
    parser.add_argument("--png-size", type=int)
    parser.add_argument("--icon", nargs=3, action="append", default=[],
                        metavar=("NAME", "ICO", "SIZES"))
    parser.add_argument("exe")
    args = parser.parse_args()
    check_imports(args.objdump, args.exe, args.arch, args.subsystem)
    resources = read_resources(args.wrestool, args.exe)
    if args.messages:
        messages = res.read_message_list(args.messages)
        res.check_string_tables(resources, messages)
        check_texts_only_in_resources(args.exe, messages)
    else:
        res.expect(not any(r[0] == res.RT_STRING for r in resources), "unexpected string tables")
    if args.icon or args.version:
        if not (args.icon and args.version and args.png_size):
            parser.error("resource checks need --version, --png-size and --icon")
        check_resources(resources, args)
    for failure in res.failures:
        print(f"FAIL: {failure}")
    return 1 if res.failures else 0


if __name__ == "__main__":
    sys.exit(main())
