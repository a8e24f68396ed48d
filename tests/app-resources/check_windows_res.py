#!/usr/bin/env python3
"""Compiles the Windows resource script with the MinGW resource compiler and
checks what the executable would carry: the group icon "MAINICON" built from
the icon file, the version block and the manifest, all tagged US English.

Usage: check_windows_res.py RC ICO VERSION WORKDIR HOST_CC SIZES PNG_SIZE
SIZES lists MAINICON's image sizes in file order, comma-separated; the image of
PNG_SIZE is stored PNG-compressed.
Exits 77 (skipped) when i686-w64-mingw32-windres is not installed.
"""

import os
import re
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET

RT_STRING, RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 6, 3, 14, 16, 24
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"
US_ENGLISH = 1033
LANGUAGE_NEUTRAL = 0
STRINGS_PER_BLOCK = 16
SKIP = 77

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def read_id(data, pos):
    """A resource type or name: an ordinal (0xFFFF prefix) or a UTF-16 string."""
    (first,) = struct.unpack_from("<H", data, pos)
    if first == 0xFFFF:
        return struct.unpack_from("<H", data, pos + 2)[0], pos + 4
    end = pos
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[pos:end].decode("utf-16-le"), end + 2


def parse_res(data):
    """Returns [(type, name, language, payload)] from a 32-bit .res file."""
    resources, pos = [], 0
    while pos + 8 <= len(data):
        size, header_size = struct.unpack_from("<II", data, pos)
        kind, cursor = read_id(data, pos + 8)
        name, cursor = read_id(data, cursor)
        cursor = (cursor + 3) & ~3
        language = struct.unpack_from("<IHH", data, cursor)[2]
        payload = data[pos + header_size : pos + header_size + size]
        if (kind, name, size) != (0, 0, 0):  # the leading empty entry marks a 32-bit file
            resources.append((kind, name, language, payload))
        pos = (pos + header_size + size + 3) & ~3
    return resources


def version_node(data, pos):
    """One node of a version block: (key, value bytes, value type, children)."""
    length, value_length, value_type = struct.unpack_from("<HHH", data, pos)
    key_end = pos + 6
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[pos + 6 : key_end].decode("utf-16-le")
    cursor = (key_end + 2 + 3) & ~3
    value_bytes = value_length * 2 if value_type == 1 else value_length
    value = data[cursor : cursor + value_bytes]
    cursor = (cursor + value_bytes + 3) & ~3
    children = []
    while cursor < pos + length:
        child = version_node(data, cursor)
        children.append(child[:4])
        cursor = (cursor + child[4] + 3) & ~3
    return key, value, value_type, children, length


def check_group_icon(resources, group, ico, sizes, png_size):
    """The group icon's images: the icon file's, in its order, at the given
    sizes, 32 bits each, PNG-compressed at png_size and bitmaps otherwise."""
    groups = [payload for kind, name, _, payload in resources
              if kind == RT_GROUP_ICON and name == group]
    if not groups:
        expect(False, f"no group icon {group}")
        return
    directory = groups[0]
    _, _, count = struct.unpack_from("<HHH", directory, 0)
    images = {name: payload for kind, name, _, payload in resources if kind == RT_ICON}
    ico_count = struct.unpack_from("<H", ico, 4)[0]
    expect(count == ico_count == len(sizes),
           f"{group} has {count} images, the icon file {ico_count}; want {len(sizes)}")
    for index in range(min(count, ico_count, len(sizes))):
        width, _, _, _, planes, bits, length, image_id = struct.unpack_from(
            "<BBBBHHIH", directory, 6 + 14 * index)
        ico_length, ico_offset = struct.unpack_from("<II", ico, 6 + 16 * index + 8)
        expect((width or 256, planes, bits) == (sizes[index], 1, 32),
               f"{group} image {index + 1}: {width or 256} px, {planes} planes, {bits} bits")
        image = images.get(image_id, b"")
        expect(image == ico[ico_offset : ico_offset + ico_length] and length == ico_length,
               f"{group} image {index + 1} differs from the icon file's")
        stored_png = image.startswith(PNG_SIGNATURE)
        expect(stored_png == (sizes[index] == png_size),
               f"{group} image {index + 1} ({sizes[index]} px) stored as "
               f"{'PNG' if stored_png else 'bitmap'}")


def check_icons(resources, ico, sizes, png_size):
    groups = [r for r in resources if r[0] == RT_GROUP_ICON]
    expect([(name, lang) for _, name, lang, _ in groups] == [("MAINICON", US_ENGLISH)],
           f"group icons {[(n, l) for _, n, l, _ in groups]}, want only MAINICON in US English")
    check_group_icon(resources, "MAINICON", ico, sizes, png_size)


def check_version(resources, version):
    blocks = [r for r in resources if r[0] == RT_VERSION]
    expect([(name, lang) for _, name, lang, _ in blocks] == [(1, US_ENGLISH)],
           f"version blocks {[(n, l) for _, n, l, _ in blocks]}, want one, id 1, US English")
    if not blocks:
        return
    key, fixed, _, children = version_node(blocks[0][3], 0)[:4]
    expect(key == "VS_VERSION_INFO", f"version block key {key!r}")
    parts = [int(p) for p in version.split(".")]
    packed = ((parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3])
    fields = struct.unpack("<13I", fixed)
    expect(fields[0] == 0xFEEF04BD, "fixed part without its signature")
    expect(fields[2:4] == packed and fields[4:6] == packed,
           f"file/product version {fields[2:6]}, want {packed * 2}")
    expect(fields[6:11] == (0x3F, 0, 4, 1, 0),
           f"mask, flags, OS, type, subtype {fields[6:11]}; want 0x3F, 0, 4, 1, 0")
    tables = {child[0]: child for child in children}
    expect(list(tables) == ["StringFileInfo", "VarFileInfo"], f"version children {list(tables)}")
    string_tables = tables.get("StringFileInfo", ("", b"", 0, []))[3]
    expect([t[0] for t in string_tables] == ["040904E4"], f"string tables {[t[0] for t in string_tables]}")
    strings = [(s[0], s[1].decode("utf-16-le").rstrip("\0")) for t in string_tables for s in t[3]]
    wanted = [("CompanyName", "Quendal"), ("FileVersion", version), ("InternalName", "Quendal"),
              ("LegalCopyright", "Copyright (C) 2026 Quendal developers"), ("LegalTrademarks", ""),
              ("OriginalFilename", "Quendal.exe"), ("ProductName", "Quendal"),
              ("ProductVersion", version)]
    expect(strings == wanted, f"version strings {strings}, want {wanted}")
    translations = [(v[0], v[1]) for v in tables.get("VarFileInfo", ("", b"", 0, []))[3]]
    expect(translations == [("Translation", struct.pack("<HH", 0x0409, 0x04E4))],
           f"translation list {translations}")


def read_message_list(path):
    """{number: text} of the message list, read on its own terms: every line is a
    comment, blank, or an entry QUENDAL_MESSAGE(Name, number, "text")."""
    entries = {}
    with open(path, encoding="utf-8") as handle:
        for line in handle:
            line = line.strip()
            if not line or line.startswith("//"):
                continue
            found = re.fullmatch(r'QUENDAL_MESSAGE\((\w+), (\d+), "([^"\\]+)"\)', line)
            expect(found is not None, f"message list: unreadable line {line!r}")
            if found:
                number = int(found.group(2))
                expect(number not in entries, f"message list: number {number} twice")
                entries[number] = found.group(3)
    expect(bool(entries), "message list: no entries")
    return entries


def string_table_entries(payload, block):
    """{number: text} of one string-table block (16 counted UTF-16 strings)."""
    entries, pos = {}, 0
    for index in range(STRINGS_PER_BLOCK):
        (length,) = struct.unpack_from("<H", payload, pos)
        text = payload[pos + 2 : pos + 2 + 2 * length].decode("utf-16-le")
        pos += 2 + 2 * length
        if length:
            entries[(block - 1) * STRINGS_PER_BLOCK + index] = text
    return entries


def check_string_tables(resources, messages):
    """The string tables hold exactly the message list, tagged language-neutral."""
    blocks = [r for r in resources if r[0] == RT_STRING]
    expect(all(lang == LANGUAGE_NEUTRAL for _, _, lang, _ in blocks),
           f"string tables in languages {sorted({r[2] for r in blocks})}, want neutral only")
    found = {}
    for _, block, _, payload in blocks:
        found.update(string_table_entries(payload, block))
    for number in sorted(set(found) | set(messages)):
        expect(found.get(number) == messages.get(number),
               f"string {number}: {found.get(number)!r}, want {messages.get(number)!r}")


def check_manifest(resources):
    manifests = [r for r in resources if r[0] == RT_MANIFEST]
    expect([(name, lang) for _, name, lang, _ in manifests] == [(1, US_ENGLISH)],
           f"manifests {[(n, l) for _, n, l, _ in manifests]}, want one, id 1, US English")
    if not manifests:
        return
    text = manifests[0][3]
    expect(text.startswith(b'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'),
           "manifest does not open with the XML 1.0, UTF-8, standalone declaration")
    asm1, asm3 = "{urn:schemas-microsoft-com:asm.v1}", "{urn:schemas-microsoft-com:asm.v3}"
    root = ET.fromstring(text)
    expect(root.tag == asm1 + "assembly" and root.attrib == {"manifestVersion": "1.0"},
           f"manifest root {root.tag} {root.attrib}")
    expect([child.tag for child in root] == [asm1 + "dependency", asm3 + "trustInfo"],
           f"manifest children {[child.tag for child in root]}")
    identity = root.findall(f"{asm1}dependency/{asm1}dependentAssembly/{asm1}assemblyIdentity")
    expect([i.attrib for i in identity] == [{
        "type": "win32", "name": "Microsoft.Windows.Common-Controls", "version": "6.0.0.0",
        "publicKeyToken": "6595b64144ccf1df", "language": "*", "processorArchitecture": "*"}],
        f"common controls dependency {[i.attrib for i in identity]}")
    privileges = root.findall(f"{asm3}trustInfo/{asm3}security/{asm3}requestedPrivileges")
    levels = [[(c.tag, c.attrib) for c in p] for p in privileges]
    expect(levels == [[(asm3 + "requestedExecutionLevel", {"level": "asInvoker", "uiAccess": "false"})]],
           f"requested privileges {levels}")


def compile_script(windres, preprocessor, rc, output, form):
    command = [windres, f"--preprocessor={preprocessor}", "--preprocessor-arg=-E",
               "--preprocessor-arg=-xc", "--preprocessor-arg=-DRC_INVOKED", "-O", form, rc, output]
    result = subprocess.run(command, capture_output=True, text=True)
    expect(result.returncode == 0 and not result.stderr,
           f"windres -O {form} failed ({result.returncode}): {result.stderr.strip()}")
    return result.returncode == 0


def main(rc, ico_path, version, workdir, host_cc, sizes, png_size):
    windres = shutil.which("i686-w64-mingw32-windres")
    if windres is None:
        print("SKIP: i686-w64-mingw32-windres not found; install binutils-mingw-w64-i686")
        return SKIP
    # windres wants a C preprocessor; the MinGW compiler is not needed for that.
    preprocessor = shutil.which("i686-w64-mingw32-gcc") or host_cc
    os.makedirs(workdir, exist_ok=True)
    res_file, object_file = os.path.join(workdir, "quendal.res"), os.path.join(workdir, "quendal.o")
    with open(ico_path, "rb") as handle:
        ico = handle.read()
    if compile_script(windres, preprocessor, rc, res_file, "res"):
        with open(res_file, "rb") as handle:
            resources = parse_res(handle.read())
        kinds = sorted({r[0] for r in resources})
        expect(kinds == [RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST], f"resource types {kinds}")
        check_icons(resources, ico, [int(s) for s in sizes.split(",")], int(png_size))
        check_version(resources, version)
        check_manifest(resources)
    if compile_script(windres, preprocessor, rc, object_file, "coff"):
        objdump = shutil.which("i686-w64-mingw32-objdump")
        if objdump:
            sections = subprocess.run([objdump, "-h", object_file], capture_output=True, text=True)
            expect("pe-i386" in sections.stdout and ".rsrc" in sections.stdout,
                   f"object file lacks a pe-i386 .rsrc section:\n{sections.stdout}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
