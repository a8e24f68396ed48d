#!/usr/bin/env python3
"""Assembles a Windows icon file (.ico) from 8-bit RGBA PNG images.

Each image is stored either as a 32-bit bitmap with alpha (the classic
BITMAPINFOHEADER form every Windows version reads) or as the PNG itself
(the form Windows uses for 256 px images). Converters such as ImageMagick
pick the storage per image on their own, so the choice is made here, per
image, and the order of the images is the order given.

Usage: make-ico.py OUTPUT.ico bmp:16.png bmp:32.png bmp:48.png png:256.png
"""

import struct
import sys
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def read_png_chunks(data):
    """Yields (type, payload) for each chunk of a PNG file."""
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("not a PNG file")
    pos = len(PNG_SIGNATURE)
    while pos < len(data):
        (length,) = struct.unpack(">I", data[pos : pos + 4])
        kind = data[pos + 4 : pos + 8]
        yield kind, data[pos + 8 : pos + 8 + length]
        pos += 12 + length


def png_size(data):
    """Returns (width, height, bit depth, colour type, interlace) of a PNG."""
    for kind, payload in read_png_chunks(data):
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", payload)
            return width, height, depth, colour, interlace
    raise ValueError("PNG without IHDR")


def paeth(left, up, up_left):
    estimate = left + up - up_left
    dist_left, dist_up, dist_up_left = abs(estimate - left), abs(estimate - up), abs(estimate - up_left)
    if dist_left <= dist_up and dist_left <= dist_up_left:
        return left
    return up if dist_up <= dist_up_left else up_left


def unfilter_rows(raw, width, height, bpp=4):
    """Undoes the per-row PNG filters; returns the rows top to bottom."""
    stride = width * bpp
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, row = raw[pos], bytearray(raw[pos + 1 : pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            left = row[i - bpp] if i >= bpp else 0
            up, up_left = previous[i], previous[i - bpp] if i >= bpp else 0
            predictor = (0, left, up, (left + up) // 2, paeth(left, up, up_left))[kind]
            row[i] = (row[i] + predictor) & 0xFF
        rows.append(row)
        previous = row
    return rows


def decode_rgba(data):
    """Decodes a non-interlaced 8-bit RGBA PNG into (width, height, rows)."""
    width, height, depth, colour, interlace = png_size(data)
    if (depth, colour, interlace) != (8, 6, 0):
        raise ValueError("only non-interlaced 8-bit RGBA PNG images are supported")
    compressed = b"".join(p for k, p in read_png_chunks(data) if k == b"IDAT")
    return width, height, unfilter_rows(zlib.decompress(compressed), width, height)


def bitmap_entry(data):
    """A 32-bit BGRA bitmap with alpha plus the 1-bit mask older readers still expect."""
    width, height, rows = decode_rgba(data)
    pixels = bytearray()
    for row in reversed(rows):  # bitmaps are stored bottom-up
        for x in range(width):
            r, g, b, a = row[4 * x : 4 * x + 4]
            pixels += bytes((b, g, r, a))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x in range(width):
            if row[4 * x + 3] == 0:  # fully transparent pixels are masked out
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         len(pixels) + len(mask), 0, 0, 0, 0)
    return width, height, header + bytes(pixels) + bytes(mask)


def png_entry(data):
    width, height, depth, colour, _ = png_size(data)
    if (depth, colour) != (8, 6):
        raise ValueError("PNG entries must be 8-bit RGBA")
    return width, height, data


def build_ico(entries):
    """entries: list of (storage, png bytes) with storage 'bmp' or 'png'."""
    images = [bitmap_entry(d) if kind == "bmp" else png_entry(d) for kind, d in entries]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for width, height, blob in images:
        if width > 256 or height > 256:
            raise ValueError("icon images are at most 256 px")
        directory += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32,
                                 len(blob), offset + len(body))
        body += blob
    return directory + body


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    entries = []
    for spec in argv[2:]:
        kind, _, path = spec.partition(":")
        if kind not in ("bmp", "png") or not path:
            sys.exit(f"make-ico: bad image argument {spec!r} (want bmp:FILE or png:FILE)")
        with open(path, "rb") as handle:
            entries.append((kind, handle.read()))
    with open(argv[1], "wb") as handle:
        handle.write(build_ico(entries))


if __name__ == "__main__":
    main(sys.argv)
