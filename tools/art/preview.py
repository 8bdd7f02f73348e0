#!/usr/bin/env python3
"""Shows the pieces the way the board draws them, as enlarged PNG files.

    python3 tools/art/preview.py OUT_DIR

The board shrinks each 48 by 48 piece to half a square with StretchBlt in the
default BLACKONWHITE mode: every destination pixel is the bitwise AND of the
source pixels that fall on it. This script does the same to the pictures the
generator draws, lays them out on squares holding one to four pieces at the
default board size (pieces of 32 by 35) and at a large board (16 by 16), and
writes them enlarged without smoothing:

    full.png    the three pieces and the icon at full size
    small.png   each piece alone at 32 by 35 and at 16 by 16, enlarged more
    board.png   squares with one to four pieces at both sizes, plus replay
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_art  # noqa: E402


def to_rgb(pixels):
    return [[make_art.PALETTE[c] for c in row] for row in pixels]


def and_shrink(rgb, width, height):
    """StretchBlt of the whole picture to width by height, ANDing dropped pixels.

    Destination pixel d takes the source pixels from (d * S + D / 2) / D up to
    ((d + 1) * S + D / 2) / D, rounded down, for source size S and destination
    size D; that matches what Wine's GDI does, pixel for pixel.
    """
    sh, sw = len(rgb), len(rgb[0])

    def span(d, s, dn):
        first = (d * s + dn // 2) // dn
        last = ((d + 1) * s + dn // 2) // dn
        return range(first, min(s, max(last, first + 1)))

    out = []
    for dy in range(height):
        row = []
        for dx in range(width):
            r = g = b = 255
            for y in span(dy, sh, height):
                for x in span(dx, sw, width):
                    pr, pg, pb = rgb[y][x]
                    r, g, b = r & pr, g & pg, b & pb
            row.append((r, g, b))
        out.append(row)
    return out


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def paste(dst, src, left, top):
    for y, row in enumerate(src):
        for x, c in enumerate(row):
            if 0 <= top + y < len(dst) and 0 <= left + x < len(dst[0]):
                dst[top + y][left + x] = c


def square(piece, count, sw, sh):
    """One square of the board as the renderer draws it: white with the grid
    line at its top and left, and count quarter copies of the piece."""
    img = canvas(sw, sh, (255, 255, 255))
    for x in range(sw):
        img[0][x] = (0, 0, 0)
    for y in range(sh):
        img[y][0] = (0, 0, 0)
    pw, ph = sw // 2, sh // 2
    small = and_shrink(piece, pw, ph)
    spots = [(1, 1), (pw - 1, 1), (1, ph - 1), (pw - 1, ph - 1)]
    for left, top in spots[:count]:
        paste(img, small, left, top)
    return img


def enlarge(rgb, factor):
    return [[c for c in row for _ in range(factor)] for row in rgb for _ in range(factor)]


def write_png(path, rgb):
    height, width = len(rgb), len(rgb[0])
    raw = b"".join(b"\0" + bytes(v for c in row for v in c) for row in rgb)

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def row_of(images, gap, colour):
    height = max(len(i) for i in images)
    width = sum(len(i[0]) for i in images) + gap * (len(images) + 1)
    out = canvas(width, height + 2 * gap, colour)
    left = gap
    for img in images:
        paste(out, img, left, gap)
        left += len(img[0]) + gap
    return out


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    files = make_art.all_files()
    pieces = {name: to_rgb(files[name][1]) for name in make_art.PIECES}
    grey = (96, 96, 96)

    full = row_of([pieces["player1.bmp"], pieces["player2.bmp"], pieces["replay.bmp"],
                   to_rgb(files["zarnith.ico"][1])], 4, grey)
    write_png(os.path.join(out_dir, "full.png"), enlarge(full, 8))

    small = []
    for w, h in ((32, 35), (16, 16)):
        small += [and_shrink(pieces[name], w, h) for name in make_art.PIECES]
    write_png(os.path.join(out_dir, "small.png"), enlarge(row_of(small, 2, grey), 10))

    rows = []
    for sw, sh in ((65, 70), (32, 32)):
        squares = []
        for name in ("player1.bmp", "player2.bmp"):
            for count in (1, 2, 4):
                squares.append(square(pieces[name], count, sw, sh))
        squares.append(square(pieces["replay.bmp"], 1, sw, sh))
        rows.append(row_of(squares, 0, grey))
    width = max(len(r[0]) for r in rows)
    board = canvas(width, sum(len(r) for r in rows) + 4, grey)
    top = 0
    for r in rows:
        paste(board, r, 0, top)
        top += len(r) + 4
    write_png(os.path.join(out_dir, "board.png"), enlarge(board, 4))
    return 0


if __name__ == "__main__":
    sys.exit(main())
