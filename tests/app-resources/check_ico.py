#!/usr/bin/env python3
"""Checks the structure of the "MAINICON" icon file.

Usage: check_ico.py FILE.ico LARGE.png SIZES PNG_SIZE

The images in the order SIZES lists them (comma-separated): 32-bit bitmaps whose
alpha channel carries the transparency, except the PNG_SIZE image, which is
LARGE.png unchanged.
"""

import shutil
import struct
import subprocess
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def check_bitmap(index, size, blob):
    name = f"image {index + 1} ({size} px)"
    (header_size, width, height, planes, bits, compression, image_size) = struct.unpack(
        "<IiiHHII", blob[:24])
    expect(header_size == 40, f"{name}: header size {header_size}, want a BITMAPINFOHEADER (40)")
    expect((width, height) == (size, 2 * size),
           f"{name}: bitmap {width} x {height}, want {size} x {2 * size} (colour and mask)")
    expect((planes, bits, compression) == (1, 32, 0),
           f"{name}: planes {planes}, {bits} bits, compression {compression}; want 1, 32, BI_RGB")
    pixel_bytes = size * size * 4
    mask_stride = ((size + 31) // 32) * 4
    expect(len(blob) == 40 + pixel_bytes + mask_stride * size,
           f"{name}: {len(blob)} bytes, want header, {pixel_bytes} colour bytes and the mask")
    expect(image_size in (0, pixel_bytes, pixel_bytes + mask_stride * size),
           f"{name}: biSizeImage {image_size}")
    alpha = blob[40 + 3 : 40 + pixel_bytes : 4]
    expect(0 in alpha and 255 in alpha,
           f"{name}: alpha channel holds no transparency (min {min(alpha)}, max {max(alpha)})")
    mask = blob[40 + pixel_bytes :]
    for row in range(size):
        for x in range(size):
            masked = bool(mask[row * mask_stride + x // 8] & (0x80 >> (x % 8)))
            if masked != (alpha[row * size + x] == 0):
                expect(False, f"{name}: mask bit at ({x}, {row} from bottom) disagrees with alpha")
                return


def main(ico_path, png_path, size_list, png_size):
    wanted_sizes = [int(s) for s in size_list.split(",")]
    with open(ico_path, "rb") as handle:
        data = handle.read()
    with open(png_path, "rb") as handle:
        large_png = handle.read()
    reserved, kind, count = struct.unpack("<HHH", data[:6])
    expect((reserved, kind, count) == (0, 1, len(wanted_sizes)),
           f"header {reserved}, {kind}, {count}: want 0, 1, {len(wanted_sizes)}")
    entries = [struct.unpack("<BBBBHHII", data[6 + 16 * i : 22 + 16 * i]) for i in range(count)]
    sizes = [width or 256 for width, *_ in entries]
    expect(sizes == wanted_sizes, f"image sizes {sizes}, want {wanted_sizes} in that order")
    for index, (width, height, colours, _, planes, bits, length, offset) in enumerate(entries):
        expect(width == height and colours == 0 and (planes, bits) == (1, 32),
               f"entry {index + 1}: {width}x{height}, {colours} colours, {planes} planes, {bits} bits")
        blob = data[offset : offset + length]
        expect(len(blob) == length, f"entry {index + 1} runs past the end of the file")
        if index >= len(wanted_sizes):
            break
        if wanted_sizes[index] != int(png_size):
            expect(not blob.startswith(PNG_SIGNATURE), f"entry {index + 1} is PNG, want a bitmap")
            check_bitmap(index, wanted_sizes[index], blob)
        else:
            expect(blob == large_png, f"entry {index + 1} is not the {png_size} px PNG stored unchanged")
    if shutil.which("file"):
        described = subprocess.run(["file", "-b", ico_path], capture_output=True, text=True).stdout
        first = wanted_sizes[0]
        expect(described.startswith(f"MS Windows icon resource - {len(wanted_sizes)} icons, "
                                    f"{first}x{first}"),
               f"file(1) says: {described.strip()}")
    for failure in failures:
        print(f"FAIL: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
