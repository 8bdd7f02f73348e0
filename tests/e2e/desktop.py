"""Drives a Windows program under Wine on an X display the way a person does:
real key presses and mouse clicks through xdotool, and screenshots through
ImageMagick's import, read back as pixels. Standard library only.

Wine draws caption, frame and menu bar itself here (no window manager), so
each top-level Windows window is one X window whose geometry is the outer
window rectangle, and X keyboard focus follows the active Windows window.
"""

import shutil
import struct
import subprocess
import time
import zlib


class Failure(Exception):
    """What the program on screen did differs from what a user expects."""


def require_tools(*names):
    missing = [name for name in names if shutil.which(name) is None]
    if missing:
        raise Failure("needed on PATH and missing: " + ", ".join(missing))


def run(*args, check=True):
    result = subprocess.run([str(a) for a in args], capture_output=True, timeout=30)
    if check and result.returncode != 0:
        raise Failure("%s failed (%d): %s" % (" ".join(map(str, args)), result.returncode,
                                               result.stderr.decode(errors="replace").strip()))
    return result


def xdotool(*args, check=True):
    return run("xdotool", *args, check=check).stdout.decode(errors="replace")


def wait_until(what, probe, timeout, interval=0.05):
    """Calls probe until it gives something other than None or False, and
    returns that; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value is not None and value is not False:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


# ---------------------------------------------------------------- pictures

class Image:
    """An RGB picture, 8 bits a channel, rows top to bottom."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        offset = (y * self.width + x) * 3
        return tuple(self.rgb[offset:offset + 3])

    def colour_counts(self, left, top, width, height):
        """How often each colour occurs in the rectangle."""
        counts = {}
        for y in range(top, top + height):
            row = self.rgb[(y * self.width + left) * 3:(y * self.width + left + width) * 3]
            for i in range(0, len(row), 3):
                colour = (row[i], row[i + 1], row[i + 2])
                counts[colour] = counts.get(colour, 0) + 1
        return counts

    def same_pixels(self, other):
        return (self.width, self.height, self.rgb) == (other.width, other.height, other.rgb)

    def save_png(self, path):
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        stride = self.width * 3
        raw = b"".join(b"\x00" + self.rgb[y * stride:(y + 1) * stride] for y in range(self.height))
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw, 1)))
            out.write(chunk(b"IEND", b""))


def parse_ppm(data):
    """A binary PPM (P6) with 8-bit samples."""
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise Failure("unexpected screenshot format %r" % fields)
    width, height = int(fields[1]), int(fields[2])
    rgb = data[pos + 1:pos + 1 + width * height * 3]
    if len(rgb) != width * height * 3:
        raise Failure("short screenshot")
    return Image(width, height, rgb)


def grab(window="root"):
    """Screenshot of the whole screen or of one X window (what shows in its
    rectangle)."""
    data = run("import", "-window", window, "-depth", "8", "ppm:-").stdout
    return parse_ppm(data)


# ----------------------------------------------------------------- windows

def window_name(window):
    result = run("xdotool", "getwindowname", window, check=False)
    return result.stdout.decode(errors="replace").rstrip("\n") if result.returncode == 0 else None


def visible_windows(pid):
    """The visible top-level windows of one process, as {id: title}."""
    result = run("xdotool", "search", "--onlyvisible", "--pid", pid, "--name", ".", check=False)
    windows = {}
    for line in result.stdout.decode().split():
        name = window_name(line)
        if name is not None:
            windows[line] = name
    return windows


def geometry(window):
    """(x, y, width, height) of the window's outer rectangle on the screen."""
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", window).splitlines():
        key, _, value = line.partition("=")
        values[key] = int(value) if value.lstrip("-").isdigit() else value
    return values["X"], values["Y"], values["WIDTH"], values["HEIGHT"]


def focused_window():
    result = run("xdotool", "getwindowfocus", check=False)
    return result.stdout.decode().strip() if result.returncode == 0 else None


def click(window, x, y):
    """A left click at (x, y) relative to the window's top-left corner."""
    xdotool("mousemove", "--window", window, x, y, "click", "1")


def keys(*names):
    """Key presses (xdotool key names, chords like alt+f) to the focused window."""
    xdotool("key", *names)


def type_text(text):
    xdotool("type", text)


# -------------------------------------------------------------------- text

def is_ink(colour):
    # Message text is black, drawn with or without grey smoothing at its
    # edges (that depends on the fonts the machine gives Wine): neutral greys
    # darker than the box's face are ink.
    red, green, blue = colour
    return red == green == blue and red < 192


def is_coloured(colour):
    return max(colour) - min(colour) > 40


def icon_columns(box, top, bottom, inside):
    """The columns of the box's icon (coloured, with a grey shadow round
    it), which are no text; empty for a box without an icon."""
    coloured = [x for x in inside
                if any(is_coloured(box.pixel(x, row)) for row in range(top, bottom))]
    if not coloured:
        return range(0)
    margin = 6
    return range(min(coloured) - margin, max(coloured) + margin + 1)


def message_lines(box):
    """The lines of the message text of a message box, from a screenshot of
    the box's window, each as a left-aligned list of pixel columns (an int
    per column, one bit per row).

    Below the caption, every band of rows with black pixels is one line of
    text; the last band is the row of buttons (their labels and the dotted
    focus frame). Lines of the same text in the same font give equal lists,
    so texts can be compared without knowing the font."""
    caption = box.pixel(box.width // 2, 5)
    y = 5
    while y < box.height and box.pixel(box.width // 2, y) == caption:
        y += 1
    # The window's frame is dark too: only what lies inside it is read.
    frame = 3
    icon = icon_columns(box, y, box.height - frame, range(frame, box.width - frame))
    inside = [x for x in range(frame, box.width - frame) if x not in icon]
    bands = []
    top = None
    for row in range(y, box.height - frame):
        inked = any(is_ink(box.pixel(x, row)) for x in inside)
        if inked and top is None:
            top = row
        elif not inked and top is not None:
            bands.append((top, row))
            top = None
    if top is not None:
        bands.append((top, box.height - frame))
    if len(bands) < 2:
        raise Failure("message box without text and buttons (%d bands of text)" % len(bands))
    lines = []
    for top, bottom in bands[:-1]:
        columns = []
        for x in inside:
            bits = 0
            for row in range(top, bottom):
                if is_ink(box.pixel(x, row)):
                    bits |= 1 << (row - top)
            columns.append(bits)
        while columns and columns[0] == 0:
            columns.pop(0)
        while columns and columns[-1] == 0:
            columns.pop()
        lines.append(columns)
    return lines


def glyph_runs(columns):
    """Splits a line into runs of inked columns, separated by blank columns:
    single characters mostly, and whole words where letters touch."""
    runs = []
    current = []
    for bits in columns:
        if bits:
            current.append(bits)
        elif current:
            runs.append(tuple(current))
            current = []
    if current:
        runs.append(tuple(current))
    return runs
