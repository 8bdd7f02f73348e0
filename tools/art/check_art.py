#!/usr/bin/env python3
"""Checks the committed piece bitmaps and icons.

    python3 tools/art/check_art.py [FOLDER]

FOLDER defaults to resources/.

Exits 1 and says what is wrong if a file in resources/ is not exactly what
tools/art/make_art.py draws, or breaks a format fact the game relies on:
the bitmaps are 48 by 48 pixels, 4 bits a pixel, uncompressed, with the
standard 16-colour palette; the icon holds one 32 by 32 image of the same
kind with an all-zero (fully opaque) mask; the web page's icons are square
PNG files of 192 and 512 pixels with the 16 colours; and the pictures use the
agreed body and background colours. The files are read here with a parser of
their own, not with the generator's writer.

The PNG files are compared by their pixels, not their bytes: another zlib
may pack the same pixels differently.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art  # noqa: E402

RESOURCES = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                          "..", "..", "resources"))

VGA = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]

# File, background colour, body colour, a colour that must also be present.
PIECES = [
    ("player1.bmp", (255, 255, 255), (255, 0, 0), (255, 255, 255)),
    ("player2.bmp", (255, 255, 255), (0, 0, 255), (255, 255, 255)),
    ("replay.bmp", (255, 255, 0), (0, 128, 128), (255, 255, 255)),
]


def read_dib(data, size, height_factor, problems, name):
    """Reads a BITMAPINFOHEADER, its palette and 4-bit pixels; returns the
    pixels as RGB rows, top row first, and the bytes after the pixels."""
    (header_size, width, height, planes, bits, compression, _image_size,
     _xres, _yres, used, _important) = struct.unpack_from("<IiiHHIIiiII", data, 0)
    if header_size != 40:
        problems.append(f"{name}: header is {header_size} bytes, not a BITMAPINFOHEADER")
    if (width, height) != (size, size * height_factor):
        problems.append(f"{name}: {width} by {height // height_factor}, not {size} by {size}")
    if planes != 1 or bits != 4 or compression != 0:
        problems.append(f"{name}: {planes} planes, {bits} bits, compression {compression}")
    if used not in (0, 16):
        problems.append(f"{name}: {used} palette entries")
    palette = [(data[40 + 4 * i + 2], data[40 + 4 * i + 1], data[40 + 4 * i])
               for i in range(16)]
    if palette != VGA:
        problems.append(f"{name}: palette is not the standard 16 colours")
    stride = (size * 4 + 31) // 32 * 4
    start = 40 + 64
    rows = []
    for y in range(size):
        line = data[start + (size - 1 - y) * stride:start + (size - y) * stride]
        rows.append([palette[(line[x // 2] >> (0 if x % 2 else 4)) & 15] for x in range(size)])
    return rows, data[start + size * stride:]


def read_png(data, size, problems, name):
    """Reads an 8-bit paletted PNG with unfiltered rows; returns its pixels
    as RGB rows, top row first (None when it cannot be read)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        problems.append(f"{name}: not a PNG file")
        return None
    chunks, at = {}, 8
    while at + 8 <= len(data):
        length, kind = struct.unpack_from(">I4s", data, at)
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack_from(">I", data, at + 8 + length)
        if crc != zlib.crc32(kind + body):
            problems.append(f"{name}: chunk {kind!r} fails its CRC")
        chunks[kind] = chunks.get(kind, b"") + body
        at += 12 + length
    if at != len(data) or b"IEND" not in chunks:
        problems.append(f"{name}: does not end with its IEND chunk")
    width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", chunks[b"IHDR"])
    if (width, height) != (size, size):
        problems.append(f"{name}: {width} by {height}, not {size} by {size}")
        return None
    if (depth, colour_type, interlace) != (8, 3, 0):
        problems.append(f"{name}: depth {depth}, colour type {colour_type}, interlace {interlace}")
        return None
    palette = [tuple(chunks[b"PLTE"][i:i + 3]) for i in range(0, len(chunks[b"PLTE"]), 3)]
    if palette != VGA:
        problems.append(f"{name}: palette is not the standard 16 colours")
    raw = zlib.decompress(chunks[b"IDAT"])
    stride = size + 1
    if len(raw) != size * stride or any(raw[y * stride] for y in range(size)):
        problems.append(f"{name}: rows are not {size} unfiltered bytes")
        return None
    return [[VGA[i % 16] for i in raw[y * stride + 1:(y + 1) * stride]] for y in range(size)]


def check_colours(rows, background, body, extra, problems, name):
    corners = {rows[0][0], rows[0][-1], rows[-1][0], rows[-1][-1]}
    if corners != {background}:
        problems.append(f"{name}: corners are {sorted(corners)}, not the background {background}")
    colours = {c for row in rows for c in row}
    for wanted in (body, extra, (0, 0, 0)):
        if wanted not in colours:
            problems.append(f"{name}: no pixel of colour {wanted}")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else RESOURCES
    problems = []
    for name, (data, drawn) in make_art.all_files().items():
        try:
            with open(os.path.join(folder, name), "rb") as f:
                committed = f.read()
        except OSError as error:
            problems.append(f"{name}: {error.strerror}")
            continue
        if name.endswith(".png"):
            size = int(name[len("zarnith-"):-len(".png")])
            rows = read_png(committed, size, problems, name)
            if rows is None:
                continue
            if rows != [[VGA[c] for c in row] for row in drawn]:
                problems.append(f"{name}: differs from what make_art.py draws")
            check_colours(rows, (255, 255, 255), (255, 0, 0), (255, 255, 255), problems, name)
            continue
        if committed != data:
            problems.append(f"{name}: differs from what make_art.py draws")

        if name.endswith(".bmp"):
            kind, _, _, _, offset = struct.unpack_from("<2sIHHI", committed, 0)
            if kind != b"BM" or offset != 14 + 40 + 64:
                problems.append(f"{name}: not a plain BMP file")
            rows, _ = read_dib(committed[14:], 48, 1, problems, name)
            piece = next(p for p in PIECES if p[0] == name)
            check_colours(rows, *piece[1:], problems, name)
        else:
            reserved, kind, count = struct.unpack_from("<HHH", committed, 0)
            (width, height, colours, _, planes, bits, length,
             offset) = struct.unpack_from("<BBBBHHII", committed, 6)
            if (reserved, kind, count) != (0, 1, 1):
                problems.append(f"{name}: not an icon file with one image")
            if (width, height, colours, planes, bits) != (32, 32, 16, 1, 4):
                problems.append(f"{name}: directory says {width}x{height}, {colours} colours")
            image = committed[offset:offset + length]
            if offset + length != len(committed):
                problems.append(f"{name}: image does not end the file")
            rows, mask = read_dib(image, 32, 2, problems, name)
            if len(mask) != 32 * 4 or any(mask):
                problems.append(f"{name}: mask is not 32 rows of zero bits")
            check_colours(rows, (255, 255, 255), (255, 0, 0), (255, 255, 255), problems, name)

    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        print("to redraw the files: python3 tools/art/make_art.py", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
