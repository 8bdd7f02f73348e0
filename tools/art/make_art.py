#!/usr/bin/env python3
"""Draws Zarnith's piece bitmaps, application icon and the web page's icons.

    python3 tools/art/make_art.py            write the files into resources/
    python3 tools/art/make_art.py --out DIR  write the files into DIR instead

Companions: check_art.py tells whether the committed files are what this
draws, in the right formats; preview.py shows the pieces shrunk as the board
shows them. How the game really draws them under Wine is checked pixel by
pixel by the front end's tests (tests/frontend) and by the comparison of the
Windows pictures with the browser's (tests/web).

Every picture is the same bomb: a ball with a black outline in the lower left,
a grey cap on its upper right, a fuse curving up to the upper right corner and
a burst of sparks at its tip. Only the body colour and the background change,
and the replay piece carries a white exclamation mark on its body.

The browser edition's installable page needs 192 and 512 pixel icons: the
Player 1 bomb drawn on the 64-pixel grid and enlarged by whole pixels (3 and
8 times), so it keeps the crisp look of the desktop icon, as PNG files.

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
import zlib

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
    "replay.bmp": dict(body=TEAL, shade=NAVY, background=YELLOW, mark=True),
}

# Geometry on the 48-pixel grid; other sizes are scaled from it.
GRID = 48
BALL_CENTRE = (18.0, 30.0)
BALL_RADIUS = 14.6
FUSE_START = (28.5, 17.5)     # where the fuse leaves the cap
FUSE_CONTROL = (31.0, 8.0)    # the fuse is a quadratic curve pulled this way
FUSE_END = (39.5, 7.5)        # the burning tip, a pixel centre
FUSE_WIDTH = 2.2
GLINT_CENTRE = (12.5, 22.5)
CAP_ANGLE = -50.0             # direction from the ball's centre to the cap
CAP_HEIGHT = 4.0              # how far the cap stands out of the ball
CAP_HALF_WIDTH = 4.0

# The burst of sparks at the fuse's tip, centred on it, for the 48-pixel
# pieces and for the 32-pixel icon.
SPARKS_LARGE = [
    ".....R.....",
    ".R...R...R.",
    "..R..R..R..",
    "...Y.Y.Y...",
    "....YYY....",
    ".....WYYRRR",
    "....YYY....",
    "...Y.Y.Y...",
    "..R..R..R..",
    ".R...R...R.",
    ".....R.....",
]
SPARKS_SMALL = [
    "...R...",
    ".R.Y.R.",
    "..YYY..",
    "...WYRR",
    "..YYY..",
    ".R.Y.R.",
    "...R...",
]
# The exclamation mark of the replay piece: a bar and a dot.
MARK = [
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".......",
    ".......",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
    ".WWWWW.",
]
# Where the mark goes: the five-pixel bar on columns 16 to 20 and the dot's
# three full rows on rows 36 to 38, both lined up with the three by three
# blocks of a shrink to a third.
MARK_TOP_LEFT = (15, 19)
SPARK_COLOURS = {"R": RED, "Y": YELLOW, "W": WHITE}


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


def mask(size, inside):
    """The set of pixels whose centre passes the test inside(x, y)."""
    return {(x, y) for y in range(size) for x in range(size) if inside(x + 0.5, y + 0.5)}


def rim(shape):
    """The pixels of a shape next to (left, right, above or below) a pixel
    outside it: a one-pixel outline without doubled corners."""
    return {(x, y) for x, y in shape
            if any(n not in shape for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))}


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
    for x, y in mask(size, lambda px, py: min(
            segment_distance((px, py), a, b) for a, b in zip(fuse, fuse[1:])) <= half_width):
        put(x, y, BLACK)

    # Ball: body colour inside a one-pixel black outline, shaded at the lower
    # right where it lies outside a disc moved towards the light.
    ball = mask(size, lambda px, py: math.hypot(px - cx, py - cy) <= r)
    lit_x, lit_y = cx - 0.22 * r, cy - 0.22 * r
    for x, y in ball:
        lit = math.hypot(x + 0.5 - lit_x, y + 0.5 - lit_y) <= 1.02 * r
        put(x, y, body if lit else shade)
    for x, y in rim(ball):
        put(x, y, BLACK)

    # Glint: a white oval up and left of the centre, big enough to hold a
    # whole three by three block of the 48-pixel grid, which a shrink to a
    # third keeps.
    if not mark:
        gx, gy = GLINT_CENTRE[0] * k, GLINT_CENTRE[1] * k
        grx, gry = max(3.4 * k, 2.6), max(2.3 * k, 2.0)
        c = math.cos(math.radians(-45))
        s = math.sin(math.radians(-45))

        def in_glint(px, py):
            dx, dy = px - gx, py - gy
            u, v = dx * c + dy * s, -dx * s + dy * c
            return (u / grx) ** 2 + (v / gry) ** 2 <= 1.0
        for x, y in mask(size, in_glint):
            put(x, y, WHITE)

    # Cap: a block sitting on the ball where the fuse comes out, tilted along
    # the line from the ball's centre to the fuse, lit silver on its left
    # half and grey on its right.
    ux, uy = math.cos(math.radians(CAP_ANGLE)), math.sin(math.radians(CAP_ANGLE))
    vx, vy = -uy, ux
    base, top, half = r - 2.5 * k, r + CAP_HEIGHT * k, CAP_HALF_WIDTH * k

    def in_cap(px, py):
        along = (px - cx) * ux + (py - cy) * uy
        across = (px - cx) * vx + (py - cy) * vy
        return base <= along <= top and abs(across) <= half
    cap = mask(size, in_cap)
    for x, y in cap:
        across = (x + 0.5 - cx) * vx + (y + 0.5 - cy) * vy
        put(x, y, SILVER if across < 0 else GREY)
    for x, y in rim(cap):
        put(x, y, BLACK)

    # The last pixels of the fuse glow red where it burns.
    tx, ty = FUSE_END[0] * k, FUSE_END[1] * k
    for y in range(size):
        for x in range(size):
            if pixels[y][x] == BLACK and math.hypot(x + 0.5 - tx, y + 0.5 - ty) < 1.6 * k:
                put(x, y, RED)

    # Sparks: a burst around the tip, white hot in the middle, yellow rays
    # ending in red, with no ray over the fuse on the left.
    burst = SPARKS_LARGE if size >= 40 else SPARKS_SMALL
    half = len(burst) // 2
    for j, line in enumerate(burst):
        for i, ch in enumerate(line):
            if ch != ".":
                put(int(tx) - half + i, int(ty) - half + j, SPARK_COLOURS[ch])

    # Exclamation mark on the replay piece, in the middle of the ball; its
    # bar and dot are five pixels wide or more, so a shrink to a third
    # still leaves a whole white pixel of each.
    if mark:
        left, top = MARK_TOP_LEFT
        for j, line in enumerate(MARK):
            for i, ch in enumerate(line):
                if ch == "W":
                    put(left + i, top + j, WHITE)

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


def enlarge(pixels, factor):
    """Each pixel as a factor by factor block."""
    return [[c for c in row for _ in range(factor)] for row in pixels for _ in range(factor)]


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_file(pixels):
    """An 8-bit paletted PNG with the 16 colours; every row unfiltered."""
    size = len(pixels)
    header = struct.pack(">IIBBBBB", size, size, 8, 3, 0, 0, 0)
    palette = b"".join(bytes(colour) for colour in PALETTE)
    rows = b"".join(b"\0" + bytes(row) for row in pixels)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) + png_chunk(b"PLTE", palette)
            + png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


# The web page's icons: file name, enlargement of the 64-pixel drawing.
WEB_ICONS = {"zarnith-192.png": 3, "zarnith-512.png": 8}


def all_files():
    """File name -> (bytes, pixels) of everything the generator makes."""
    files = {}
    for name, piece in PIECES.items():
        pixels = draw_bomb(48, **piece)
        files[name] = (bmp_file(pixels), pixels)
    icon = draw_bomb(32, **PIECES["player1.bmp"])
    files["zarnith.ico"] = (ico_file(icon), icon)
    web_icon = draw_bomb(64, **PIECES["player1.bmp"])
    for name, factor in WEB_ICONS.items():
        pixels = enlarge(web_icon, factor)
        files[name] = (png_file(pixels), pixels)
    return files


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    resources = os.path.normpath(os.path.join(here, "..", "..", "resources"))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=resources, help="folder to write into")
    args = parser.parse_args()

    os.makedirs(args.out, exist_ok=True)
    for name, (data, _) in all_files().items():
        with open(os.path.join(args.out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
