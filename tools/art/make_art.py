#!/usr/bin/env python3
"""Draws Zarnith's piece bitmaps and application icon.

    python3 tools/art/make_art.py            write the files into resources/
    python3 tools/art/make_art.py --check    exit 1 if a committed file differs
    python3 tools/art/make_art.py --out DIR  write the files into DIR instead

Every picture is the same bomb: a ball with a black outline in the lower left,
a grey cap on its upper right, a fuse curving up to the upper right corner and
a burst of sparks at its tip. Only the body colour and the background change,
and the replay piece carries a white exclamation mark on its body.

The game always shows the pieces shrunk (to half a square, 16 to 35 pixels)
with StretchBlt in the default BLACKONWHITE mode, which ANDs together the
pixels it drops. So the drawing uses exact palette colours, bold shapes and a
thin outline (it thickens), and every light detail on a dark ground (glint,
exclamation mark) is at least five pixels across so that it survives a shrink
to a third.

Only the Python standard library is used.
"""

import argparse
import math
import os
import struct
import sys

# The standard 16-colour VGA palette, in index order.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER = range(8)
GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE = range(8, 16)

# The three pieces: body colour, its shade on the side away from the light,
# background colour, and whether the exclamation mark is drawn.
PIECES = {
    "player1.bmp": dict(body=RED, shade=MAROON, background=WHITE, mark=False),
    "player2.bmp": dict(body=BLUE, shade=NAVY, background=WHITE, mark=False),
    "replay.bmp": dict(body=TEAL, shade=TEAL, background=YELLOW, mark=True),
}

# Geometry on the 48-pixel grid; other sizes are scaled from it.
GRID = 48
BALL_CENTRE = (18.5, 29.5)
BALL_RADIUS = 15.0
FUSE_START = (29.0, 17.0)     # where the fuse leaves the cap
FUSE_CONTROL = (33.0, 8.0)    # the fuse is a quadratic curve through here
FUSE_END = (40.5, 8.5)        # the burning tip
FUSE_WIDTH = 2.2


def bezier(p0, p1, p2, t):
    u = 1.0 - t
    return (u * u * p0[0] + 2 * u * t * p1[0] + t * t * p2[0],
            u * u * p0[1] + 2 * u * t * p1[1] + t * t * p2[1])


def segment_distance(p, a, b):
    ax, ay = a
    bx, by = b
    px, py = p
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
    qx, qy = ax + t * dx, ay + t * dy
    return math.hypot(px - qx, py - qy)


def draw_bomb(size, body, shade, background, mark):
    """Returns the picture as rows of palette indices, top row first."""
    k = size / GRID
    pixels = [[background] * size for _ in range(size)]

    def put(x, y, colour):
        if 0 <= x < size and 0 <= y < size:
            pixels[y][x] = colour

    cx, cy = BALL_CENTRE[0] * k, BALL_CENTRE[1] * k
    r = BALL_RADIUS * k

    # Fuse: a black curve from the cap to the tip.
    fuse = [bezier((FUSE_START[0] * k, FUSE_START[1] * k),
                   (FUSE_CONTROL[0] * k, FUSE_CONTROL[1] * k),
                   (FUSE_END[0] * k, FUSE_END[1] * k), i / 32) for i in range(33)]
    half_width = FUSE_WIDTH * k / 2
    for y in range(size):
        for x in range(size):
            p = (x + 0.5, y + 0.5)
            if min(segment_distance(p, a, b) for a, b in zip(fuse, fuse[1:])) <= half_width:
                put(x, y, BLACK)

    # Ball: body colour inside a one-pixel black outline, shaded at the
    # lower right, with a white glint at the upper left.
    for y in range(size):
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            d = math.hypot(px - cx, py - cy)
            if d > r:
                continue
            if d > r - 1.0:
                put(x, y, BLACK)
                continue
            colour = body
            # The shade is the part of the disc outside a slightly smaller
            # disc moved towards the light.
            if math.hypot(px - (cx - 0.22 * r), py - (cy - 0.22 * r)) > 1.02 * r:
                colour = shade
            put(x, y, colour)

    # Glint: a white oval up and left of the centre.
    gx, gy = cx - 0.45 * r, cy - 0.45 * r
    grx, gry = max(0.22 * r, 2.6), max(0.16 * r, 2.0)
    angle = math.radians(-45)
    ca, sa = math.cos(angle), math.sin(angle)
    if not mark:
        for y in range(size):
            for x in range(size):
                dx, dy = x + 0.5 - gx, y + 0.5 - gy
                u = dx * ca + dy * sa
                v = -dx * sa + dy * ca
                if (u / grx) ** 2 + (v / gry) ** 2 <= 1.0:
                    put(x, y, WHITE)

    # Cap: a grey block on the ball where the fuse comes out, tilted along
    # the line from the ball's centre to the fuse.
    ux, uy = math.cos(math.radians(-50)), math.sin(math.radians(-50))
    vx, vy = -uy, ux
    base = r - 2.0 * k
    top = r + 3.5 * k
    half = 4.5 * k
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            along = dx * ux + dy * uy
            across = dx * vx + dy * vy
            if base <= along <= top and abs(across) <= half:
                edge = (along > top - 1.0 or abs(across) > half - 1.0)
                if along < r - 0.5 and not edge:
                    continue  # the part inside the ball is hidden
                if edge:
                    put(x, y, BLACK)
                else:
                    put(x, y, SILVER if across < 0 else GREY)

    # Sparks: short rays around the tip, red and yellow in turn.
    tx, ty = FUSE_END[0] * k, FUSE_END[1] * k
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        inner = 2.0 * k
        outer = (6.5 if i % 2 == 0 else 5.0) * k
        colour = YELLOW if i % 2 == 0 else RED
        steps = 16
        for s in range(steps + 1):
            d = inner + (outer - inner) * s / steps
            put(int(tx + d * math.cos(a)), int(ty + d * math.sin(a)), colour)
    put(int(tx), int(ty), RED)

    # Exclamation mark on the replay piece: bar and dot five pixels wide.
    if mark:
        mx = int(round(cx - 2.5))
        bar_top = int(round(cy - 0.68 * r))
        bar_bottom = int(round(cy + 0.30 * r))
        for y in range(bar_top, bar_bottom):
            for x in range(mx, mx + 5):
                put(x, y, WHITE)
        dot_top = bar_bottom + 3
        for y in range(dot_top, dot_top + 5):
            for x in range(mx, mx + 5):
                put(x, y, WHITE)

    return pixels


def pack_4bpp(pixels):
    """Bottom-up rows of two pixels a byte, each row padded to 4 bytes."""
    out = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for i in range(0, len(row), 2):
            hi = row[i]
            lo = row[i + 1] if i + 1 < len(row) else 0
            line.append(hi << 4 | lo)
        while len(line) % 4:
            line.append(0)
        out += line
    return bytes(out)


def palette_bytes():
    return b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)


def info_header(width, height, image_size):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0,
                       image_size, 0, 0, 16, 0)


def bmp_file(pixels):
    size = len(pixels)
    bits = pack_4bpp(pixels)
    offset = 14 + 40 + 64
    header = struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset)
    return header + info_header(size, size, len(bits)) + palette_bytes() + bits


def ico_file(pixels):
    size = len(pixels)
    bits = pack_4bpp(pixels)
    mask_row = ((size + 31) // 32) * 4
    mask = bytes(mask_row * size)  # all zero: every pixel opaque
    image = info_header(size, 2 * size, len(bits) + len(mask)) + palette_bytes() + bits + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def all_files():
    """File name -> (bytes, pixels) of everything the generator makes."""
    files = {}
    for name, piece in PIECES.items():
        pixels = draw_bomb(48, **piece)
        files[name] = (bmp_file(pixels), pixels)
    icon = draw_bomb(32, **PIECES["player1.bmp"])
    files["zarnith.ico"] = (ico_file(icon), icon)
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = os.path.normpath(os.path.join(here, "..", "..", "resources"))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare with the committed files instead of writing")
    parser.add_argument("--out", default=resources, help="folder to write into")
    args = parser.parse_args()

    stale = []
    for name, (data, _) in all_files().items():
        path = os.path.join(args.out, name)
        if args.check:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            if not same:
                stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if stale:
        print("out of date, run tools/art/make_art.py: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
