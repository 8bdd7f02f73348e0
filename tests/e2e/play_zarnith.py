#!/usr/bin/env python3
"""End-to-end test of the shipped game: unpacks the portable zip, starts
zarnith.exe under Wine from the unpacked folder and plays it with real key
presses and clicks, checking what shows on screen.

    play_zarnith.py SCENARIO --zip PACKAGE.zip --artifacts DIR

SCENARIO is human_vs_human or human_vs_computer. Needs DISPLAY and
WINEPREFIX (scripts/wine-session provides both), xdotool and ImageMagick.
Screenshots of every step are written to DIR; they are removed after a
passing run unless ZARNITH_E2E_KEEP_SHOTS is set.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
import zipfile

sys.dont_write_bytecode = True   # no cache files beside the sources
import desktop  # noqa: E402
from desktop import Failure, wait_until  # noqa: E402

SHIPPED_FILES = ("zarnith.exe", "winner.wav", "loser.wav", "zarnith-rules.pdf", "LICENSE.txt")

# Colours of the board and of the piece images.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
TEAL = (0, 128, 128)

# Wine's own frame of a dialog here: a 3-pixel border and a 19-pixel caption.
DIALOG_FRAME = 3
DIALOG_CAPTION = 19
# New Game template: its size and where its controls are, in dialog units.
DIALOG_UNITS = (206, 132)
P1_HUMAN = (15, 17, 39, 10)
P1_COMPUTER = (15, 30, 46, 10)
P2_HUMAN = (93, 17, 39, 10)
P2_COMPUTER = (93, 30, 46, 10)
WIDTH_FIELD = (67, 61, 18, 14)
HEIGHT_FIELD = (94, 61, 18, 14)
SMART_BOX = (7, 82, 107, 10)
OK_BUTTON = (95, 111, 50, 14)
CANCEL_BUTTON = (149, 111, 50, 14)

WAIT = 10.0          # for windows and redraws that follow an input at once
TIMER_PERIOD = 1.0   # the Medium speed, the game's speed at start-up


class Session:
    """One run of zarnith.exe, with the record of what was seen."""

    def __init__(self, folder, artifacts):
        self.folder = folder
        self.artifacts = artifacts
        self.shots = 0
        self.started = time.monotonic()
        self.process = None
        self.main = None
        self.client = None   # (left, top, width, height) inside the main window

    # --------------------------------------------------------- bookkeeping

    def log(self, text):
        print("[%6.2f s] %s" % (time.monotonic() - self.started, text), flush=True)

    def keep(self, image, name):
        self.shots += 1
        path = os.path.join(self.artifacts, "%02d-%s.png" % (self.shots, name))
        image.save_png(path)
        return image

    def screenshot(self, name):
        return self.keep(desktop.grab(), name)

    # -------------------------------------------------------- the program

    def start(self):
        wine = "/usr/lib/wine/wine64"
        if not os.access(wine, os.X_OK):
            wine = shutil.which("wine") or "wine"
        environment = dict(os.environ)
        environment.setdefault("WINEDEBUG", "-all")
        environment.setdefault("WINEDLLOVERRIDES", "mscoree,mshtml=")
        # Wine's messages (no sound card, and so on) go to a file: Wine's
        # helper processes would otherwise hold the test runner's pipe.
        self.wine_log = open(os.path.join(self.artifacts, "wine.log"), "wb")
        self.process = subprocess.Popen([wine, "zarnith.exe"], cwd=self.folder,
                                        stdin=subprocess.DEVNULL, stdout=self.wine_log,
                                        stderr=subprocess.STDOUT, env=environment)
        self.log("started zarnith.exe (pid %d) in the unpacked folder" % self.process.pid)

        def main_window():
            self.check_running()
            found = [w for w, name in self.windows().items() if name == "Zarnith"]
            return found[0] if len(found) == 1 else None
        self.main = wait_until("the main window titled Zarnith", main_window, 30)
        x, y, width, height = desktop.geometry(self.main)
        self.log("main window %s at %d,%d, %dx%d" % (self.main, x, y, width, height))
        if (width, height) != (400, 400):
            raise Failure("main window is %dx%d, expected 400x400" % (width, height))
        if desktop.window_name(self.main) != "Zarnith":
            raise Failure("main window title is %r" % desktop.window_name(self.main))
        # Shown and painted: two screenshots in a row agree.
        last = {}

        def steady():
            image = self.grab_main()
            same = "image" in last and image.same_pixels(last["image"])
            last["image"] = image
            return same
        wait_until("the main window to be painted", steady, WAIT, interval=0.2)

    def check_running(self):
        if self.process.poll() is not None:
            raise Failure("zarnith.exe ended unexpectedly with exit code %d" % self.process.returncode)

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)
        if self.process is not None:
            self.wine_log.close()

    def windows(self):
        return desktop.visible_windows(self.process.pid)

    def boxes(self):
        """Visible windows of the game other than the main window."""
        return {w: name for w, name in self.windows().items() if w != self.main}

    def wait_box(self, title, what):
        """Waits for exactly one window besides the main window, titled
        title. Windows that come and go on the way (a menu's popup, which
        has no title) are waited out: what counts is the window that stays."""
        seen = {}

        def the_box():
            self.check_running()
            boxes = seen["boxes"] = self.boxes()
            return boxes if list(boxes.values()) == [title] else None
        try:
            boxes = wait_until(what, the_box, WAIT)
        except Failure as timeout:
            boxes = seen.get("boxes")
            self.screenshot("unexpected-window")
            if boxes and len(boxes) == 1:
                raise Failure("%s: a window titled %r appeared, expected %r"
                              % (what, list(boxes.values())[0], title))
            raise Failure("%s; windows besides the main window: %s" % (timeout, boxes))
        (window, name), = boxes.items()
        self.log("%s: window %r" % (what, name))
        return window

    def wait_window_gone(self, window, what):
        def gone():
            self.check_running()
            return window not in self.windows()
        wait_until(what, gone, WAIT)

    def wait_main_focused(self):
        """Menu keys go to the focused window: wait for the main window to be
        active again after a box or dialog."""
        wait_until("the main window to have the keyboard focus",
                   lambda: desktop.focused_window() == self.main, WAIT)

    def menu(self, opener, *items, what):
        """Opens a menu of the menu bar (opener, a chord like alt+g), waits for
        its popup, chooses with the item keys and waits for the popup to
        close. The popup covers part of the board and is itself a window
        besides the main window: when this returns, it is off the screen and
        the command has been chosen. Returns the rectangle the popup covered
        in the main window, which shows what it covered until the game has
        repainted it."""
        self.wait_main_focused()
        self.log("menu: " + what)
        before = set(self.windows())
        desktop.keys(opener)

        def popup():
            self.check_running()
            opened = [w for w in self.windows() if w not in before]
            return opened[0] if len(opened) == 1 else None
        window = wait_until("the menu of " + what + " to open", popup, WAIT)
        x, y, width, height = desktop.geometry(window)
        main_x, main_y, _, _ = desktop.geometry(self.main)
        desktop.keys(*items)
        self.wait_window_gone(window, "the menu of " + what + " to close")
        return x - main_x, y - main_y, width, height

    # ---------------------------------------------------------- the board

    def grab_main(self):
        return desktop.grab(self.main)

    def find_client(self, image):
        """The client area, found by the black outline of the drawn board:
        the board's white rectangle starts at the client's top-left corner,
        and the picture is black up to the client's right and bottom edges."""
        def first_black(points):
            for i, (x, y) in enumerate(points):
                if image.pixel(x, y) == BLACK:
                    return i
            raise Failure("no black board edge found in the main window")
        w, h = image.width, image.height
        column, row = w * 3 // 4, h // 2
        top = first_black([(column, y) for y in range(h)])
        bottom = h - 1 - first_black([(column, y) for y in reversed(range(h))])
        left = first_black([(x, row) for x in range(w)])
        right = w - 1 - first_black([(x, row) for x in reversed(range(w))])
        return left, top, right - left + 1, bottom - top + 1

    def wait_first_board(self):
        """Waits for the first board of the run and finds the client area."""
        def client():
            self.check_running()
            image = self.grab_main()
            try:
                return image, self.find_client(image)
            except Failure:
                return None
        image, self.client = wait_until("the board to be drawn", client, WAIT)
        self.log("client area at %d,%d, %dx%d" % self.client)
        left, top, width, height = self.client
        x, y, window_width, window_height = desktop.geometry(self.main)
        if left + width > window_width or top + height > window_height or width < 100 or height < 100:
            raise Failure("implausible client area %s in a %dx%d window"
                          % (self.client, window_width, window_height))

    def square(self, columns, rows, x, y):
        """(left, top, width, height) of a square inside the main window."""
        left, top, width, height = self.client
        sw, sh = width // columns, height // rows
        return left + x * sw, top + y * sh, sw, sh

    def read_square(self, image, columns, rows, x, y):
        """What the four quarters of a square show, top-left, top-right,
        bottom-left, bottom-right: R a red piece, B a blue one, Y the yellow
        replay piece, . nothing, ? anything else."""
        left, top, sw, sh = self.square(columns, rows, x, y)
        pw, ph = sw // 2, sh // 2
        # Inside each quarter, clear of the grid lines and of the two
        # pixels by which neighbouring piece copies overlap.
        quarters = ((left + 3, top + 3), (left + pw + 2, top + 3),
                    (left + 3, top + ph + 2), (left + pw + 2, top + ph + 2))
        text = ""
        for qx, qy in quarters:
            qw, qh = pw - 5, ph - 5
            counts = image.colour_counts(qx, qy, qw, qh)
            share = {colour: counts.get(colour, 0) / float(qw * qh)
                     for colour in (WHITE, RED, BLUE, YELLOW, TEAL)}
            if share[YELLOW] > 0.4 and share[TEAL] > 0.05:
                text += "Y"
            elif share[RED] > 0.1 and share[BLUE] < 0.01:
                text += "R"
            elif share[BLUE] > 0.1 and share[RED] < 0.03:
                text += "B"
            elif share[WHITE] > 0.98:
                text += "."
            else:
                text += "?"
        return text

    def read_board(self, image, columns, rows):
        return {(x, y): self.read_square(image, columns, rows, x, y)
                for y in range(rows) for x in range(columns)}

    def wait_board(self, columns, rows, pieces, what, timeout=WAIT):
        """Waits until the board shows the given squares (others empty) and
        returns the screenshot of the main window."""
        expected = {(x, y): "...." for y in range(rows) for x in range(columns)}
        expected.update(pieces)
        seen = {}

        def matches():
            self.check_running()
            image = self.grab_main()
            seen["image"], seen["board"] = image, self.read_board(image, columns, rows)
            return image if seen["board"] == expected else None
        try:
            image = wait_until(what, matches, timeout)
        except Failure:
            if "image" in seen:
                self.keep(seen["image"], "board-mismatch")
            raise Failure("%s: board shows %s, expected %s"
                          % (what, show(seen.get("board")), show(expected)))
        self.keep(image, what.replace(" ", "-"))
        self.log("%s: %s" % (what, show(seen["board"])))
        return image

    def check_grid(self, image, columns, rows):
        """The empty board: grid lines where the squares meet, the black
        outline at the bottom and right, black strips beyond, white inside."""
        left, top, width, height = self.client
        sw, sh = width // columns, height // rows
        bw, bh = columns * sw, rows * sh
        problems = []

        def expect(x, y, colour, what):
            if image.pixel(left + x, top + y) != colour:
                problems.append("%s at client (%d, %d) is %s" % (what, x, y, image.pixel(left + x, top + y)))
        for row in range(rows):
            middle = row * sh + sh // 2
            for column in range(columns):
                expect(column * sw, middle, BLACK, "vertical grid line")
                expect(column * sw + 1, middle, WHITE, "square")
                expect(column * sw + sw // 2, middle, WHITE, "square centre")
            expect(bw - 1, middle, BLACK, "right outline")
            for x in range(bw, width):
                expect(x, middle, BLACK, "strip right of the board")
        for column in range(columns):
            middle = column * sw + sw // 2
            for row in range(rows):
                expect(middle, row * sh, BLACK, "horizontal grid line")
                expect(middle, row * sh + 1, WHITE, "square")
            expect(middle, bh - 1, BLACK, "bottom outline")
            for y in range(bh, height):
                expect(middle, y, BLACK, "strip below the board")
        if problems:
            raise Failure("board is not a %dx%d grid: %s" % (columns, rows, "; ".join(problems[:5])))

    def click_square(self, columns, rows, x, y):
        left, top, sw, sh = self.square(columns, rows, x, y)
        self.log("click square (%d, %d)" % (x, y))
        desktop.click(self.main, left + sw // 2, top + sh // 2)

    # ---------------------------------------------------- New Game dialog

    def open_new_game(self):
        self.menu("alt+f", "n", what="File > New Game...")
        dialog = self.wait_box("New Game", "the New Game dialog")
        return Dialog(self, dialog)

    # ------------------------------------------------------------- boxes

    def box_lines(self, window, name, count):
        """The lines of a box's message, read once the box shows count lines
        of text above its buttons and two screenshots in a row agree: a box
        is on the screen a moment before its text is drawn. If it never
        does, the lines last read are returned for the caller to judge."""
        seen = {}

        def drawn():
            self.check_running()
            image = desktop.grab(window)
            steady = "image" in seen and image.same_pixels(seen["image"])
            seen["image"] = image
            try:
                seen["lines"] = desktop.message_lines(image)
            except Failure as unreadable:
                seen["lines"] = unreadable
            lines = seen["lines"]
            return lines if steady and not isinstance(lines, Failure) and len(lines) == count else None
        try:
            return wait_until("the text of " + name, drawn, WAIT)
        except Failure as failure:
            lines = seen.get("lines")
            if lines is None or isinstance(lines, Failure):
                raise lines or failure
            return lines
        finally:
            if "image" in seen:
                self.keep(seen["image"], name)

    def wait_warning(self, dialog_window):
        """The size warning: a box besides the main window and the dialog,
        with the caption Wine gives a box that has none of its own."""
        def warning():
            self.check_running()
            others = {w: n for w, n in self.boxes().items() if w != dialog_window}
            return others if len(others) == 1 else None
        others = wait_until("the warning about the board size", warning, WAIT)
        (window, name), = others.items()
        if name != "Error":
            raise Failure("the size warning is titled %r, expected Wine's default caption 'Error'" % name)
        self.log("the size warning: window %r" % name)
        return window

    def close_box(self, window, key, what):
        self.log("%s: press %s" % (what, key))
        desktop.keys(key)
        self.wait_window_gone(window, what + " to close")

    def exit_game(self, leave):
        """File > Exit, and the question answered Yes (leave) or No."""
        self.menu("alt+f", "x", what="File > Exit")
        question = self.wait_box("Zarnith", "the question before leaving")
        self.screenshot("exit-question")
        if not leave:
            self.close_box(question, "n", "the question before leaving")
            return
        self.log("the question before leaving: press y")
        desktop.keys("y")
        self.wait_exit()

    def wait_exit(self):
        try:
            code = self.process.wait(WAIT)
        except subprocess.TimeoutExpired:
            self.screenshot("still-running")
            raise Failure("zarnith.exe still runs %.0f s after Exit was confirmed" % WAIT)
        self.log("zarnith.exe ended with exit code %d" % code)
        if code != 0:
            raise Failure("zarnith.exe ended with exit code %d, expected 0" % code)


class Dialog:
    """The New Game dialog on screen; positions from its template's dialog
    units, scaled by the dialog's size on screen."""

    def __init__(self, session, window):
        self.session = session
        self.window = window
        x, y, width, height = desktop.geometry(window)
        client_width = width - 2 * DIALOG_FRAME
        client_height = height - 2 * DIALOG_FRAME - DIALOG_CAPTION
        self.scale = (client_width / DIALOG_UNITS[0], client_height / DIALOG_UNITS[1])

    def at(self, control, dx=None, dy=None):
        """A point of a control in window pixels: its centre, or dx, dy
        pixels from its top-left corner."""
        left, top, width, height = control
        px = DIALOG_FRAME + round(left * self.scale[0])
        py = DIALOG_FRAME + DIALOG_CAPTION + round(top * self.scale[1])
        return (px + (dx if dx is not None else round(width * self.scale[0] / 2)),
                py + (dy if dy is not None else round(height * self.scale[1] / 2)))

    def marked(self, image, control):
        """Whether a radio button or check box shows its dot or tick: dark
        pixels in the middle of the circle or box at the control's left."""
        cx, cy = self.at(control, dx=6)
        dark = sum(1 for y in range(cy - 3, cy + 4) for x in range(cx - 3, cx + 4)
                   if max(image.pixel(x, y)) < 100)
        return dark >= 4

    def check_marks(self, name, expected, fields_filled=False):
        """Waits for the radio buttons and the check box to show the
        expected marks (and, if asked, for both size fields to show text)."""
        seen = {}

        def shows_expected():
            image = seen["image"] = desktop.grab(self.window)
            seen["marks"] = {label: self.marked(image, control) for label, control in MARKED}
            empty = seen["empty"] = [label for label, field in SIZE_FIELDS
                                     if fields_filled and not self.has_text(image, field)]
            return seen["marks"] == expected and not empty
        try:
            wait_until("the New Game dialog (%s)" % name, shows_expected, WAIT)
        except Failure as timeout:
            raise Failure("%s: it shows %s%s, expected %s" % (
                timeout, marks(seen.get("marks")),
                "".join(", an empty %s field" % label for label in seen.get("empty", ())),
                marks(expected)))
        finally:
            if "image" in seen:
                self.session.keep(seen["image"], name)
        self.session.log("New Game dialog (%s): %s" % (name, marks(seen["marks"])))

    def has_text(self, image, field):
        fx, fy = self.at(field, dx=0, dy=0)
        fw, fh = round(field[2] * self.scale[0]), round(field[3] * self.scale[1])
        return image.colour_counts(fx + 3, fy + 3, fw - 6, fh - 6).get(BLACK, 0) > 0

    def click(self, control, what):
        self.session.log("dialog: click " + what)
        desktop.click(self.window, *self.at(control, dx=6 if control in RADIOS else None))

    def enter_number(self, field, value, what):
        """Clicks into an edit field, deletes what it holds and types."""
        # The dialog handles the keys after the click, in the order they
        # came, so they reach the field the click has given the focus.
        self.click(field, what + " field")
        desktop.keys("End", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
        desktop.type_text(str(value))
        self.session.log("dialog: typed %s into the %s field" % (value, what))


MARKED = (("Player 1 Human", P1_HUMAN), ("Player 1 Computer", P1_COMPUTER),
          ("Player 2 Human", P2_HUMAN), ("Player 2 Computer", P2_COMPUTER),
          ("computer intelligence", SMART_BOX))
RADIOS = tuple(control for _, control in MARKED)
SIZE_FIELDS = (("width", WIDTH_FIELD), ("height", HEIGHT_FIELD))

DEFAULT_MARKS = {"Player 1 Human": True, "Player 1 Computer": False,
                 "Player 2 Human": False, "Player 2 Computer": True,
                 "computer intelligence": True}


def marks(shown):
    if shown is None:
        return "nothing"
    return "marks on " + (", ".join(label for label, on in shown.items() if on) or "nothing")


def show(board):
    """A board as read by read_board, its squares with something on them."""
    if board is None:
        return "nothing"
    shown = ["(%d,%d) %s" % (x, y, board[(x, y)])
             for (x, y) in sorted(board, key=lambda k: (k[1], k[0])) if board[(x, y)] != "...."]
    return ", ".join(shown) or "empty"


# ----------------------------------------------------------------- text

def player_digits(statistics):
    """The glyphs of the player numbers, from the two lines of the
    Statistics box ("Player 1 wins: n" and "Player 2 wins: n"), which agree
    up to that number: (index of the glyph run, glyph of 1, glyph of 2)."""
    first, second = (desktop.glyph_runs(line) for line in statistics)
    for index, (a, b) in enumerate(zip(first, second)):
        if a != b:
            return index, a, b
    raise Failure("the two lines of Statistics do not differ")


def tallies(statistics):
    """The last glyph of each line of the Statistics box: the win counts."""
    if len(statistics) != 2:
        raise Failure("Statistics shows %d lines of text, expected 2" % len(statistics))
    return tuple(desktop.glyph_runs(line)[-1] for line in statistics)


# ------------------------------------------------------------- scenarios

def human_vs_human(session):
    session.start()
    start = session.screenshot("before-first-game")

    # The tally before any game: two equal counts.
    session.menu("alt+g", "s", what="Game > Statistics")
    box = session.wait_box("Statistics", "Statistics before any game")
    before = session.box_lines(box, "statistics-before", 2)
    session.close_box(box, "Return", "Statistics")
    zero_first, zero_second = tallies(before)
    if zero_first != zero_second:
        raise Failure("Statistics before any game shows two different win counts")

    dialog = session.open_new_game()
    dialog.check_marks("defaults", DEFAULT_MARKS, fields_filled=True)
    dialog.click(P2_HUMAN, "Player 2 Human")
    human_marks = dict(DEFAULT_MARKS, **{"Player 2 Human": True, "Player 2 Computer": False})
    dialog.check_marks("player-2-human", human_marks)
    dialog.enter_number(WIDTH_FIELD, 2, "width")
    dialog.enter_number(HEIGHT_FIELD, 2, "height")
    dialog.check_marks("two-by-two", human_marks)
    dialog.click(OK_BUTTON, "OK")
    session.wait_window_gone(dialog.window, "the New Game dialog to close")
    session.wait_first_board()
    left, top, width, height = session.client
    counts = start.colour_counts(left, top, width, height)
    if counts.get(WHITE, 0) != width * height:
        raise Failure("before the first game the client area was not all white: %s"
                      % sorted(counts.items(), key=lambda c: -c[1])[:4])
    image = session.wait_board(2, 2, {}, "empty 2x2 board")
    session.check_grid(image, 2, 2)

    # Player 1 takes a corner, Player 2 the corner beside it; Player 1's
    # second piece fills the corner, which explodes and takes Player 2's
    # only square.
    session.click_square(2, 2, 0, 0)
    session.wait_board(2, 2, {(0, 0): "R..."}, "first move")
    session.click_square(2, 2, 1, 0)
    session.wait_board(2, 2, {(0, 0): "R...", (1, 0): "B..."}, "second move")
    session.click_square(2, 2, 0, 0)
    victory = session.wait_box("Zarnith", "the victory message")
    session.screenshot("victory")
    won = {(1, 0): "RR..", (0, 1): "R..."}
    session.wait_board(2, 2, won, "winning explosion")
    victory_text = session.box_lines(victory, "victory-box", 1)
    session.close_box(victory, "Return", "the victory message")

    # A click on the finished board places nothing and opens nothing. The
    # game handles input in the order it came: when the menu pressed after
    # the click opens, the click has been handled, so Statistics is the only
    # window besides the main window, and once it has closed the board
    # shows what the click left.
    session.wait_main_focused()
    session.click_square(2, 2, 1, 1)
    session.menu("alt+g", "s", what="Game > Statistics")
    box = session.wait_box("Statistics", "Statistics after the win")
    after = session.box_lines(box, "statistics-after", 2)
    session.close_box(box, "Return", "Statistics")
    session.wait_board(2, 2, won, "click after the end")
    if session.boxes():
        raise Failure("a window opened after a click on the finished board: %s" % session.boxes())
    index, one, two = player_digits(after)
    if len(victory_text) != 1:
        raise Failure("the victory message has %d lines, expected 1" % len(victory_text))
    victory_runs = desktop.glyph_runs(victory_text[0])
    if victory_runs[:index] != desktop.glyph_runs(after[0])[:index] or len(victory_runs) <= index:
        raise Failure("the victory message does not start like \"Player 1 wins\" in Statistics")
    if victory_runs[index] != one:
        raise Failure("the victory message names another player than Player 1")
    first, second = tallies(after)
    if zero_first == one:
        raise Failure("Statistics before any game did not show 0 wins")
    if first != one or second != zero_second:
        raise Failure("Statistics after Player 1's win does not show 1 and 0 wins")
    session.log("the victory message names Player 1; Statistics shows 1 and 0 wins")

    session.menu("alt+g", "u", what="Game > Undo move")
    undone = {(0, 0): "R...", (1, 0): "B..."}
    session.wait_board(2, 2, undone, "undo of the win")

    # Replay of Player 2's move: the board without it, then the replay
    # piece in that square's top-left quarter, then the move again.
    menu_area = session.menu("alt+g", "r", what="Game > Replay move")
    replay_stages = (("before", {(0, 0): "R..."}), ("highlight", {(0, 0): "R...", (1, 0): "Y..."}),
                     ("after", undone))
    watch_replay(session, 2, 2, undone, replay_stages, menu_area)

    # Width 1 is refused with a warning; Cancel then leaves the game as it is.
    dialog = session.open_new_game()
    dialog.check_marks("last-settings", human_marks)
    dialog.enter_number(WIDTH_FIELD, 1, "width")
    dialog.click(OK_BUTTON, "OK")
    warning = session.wait_warning(dialog.window)
    session.screenshot("warning")
    session.close_box(warning, "Return", "the warning")
    if dialog.window not in session.windows():
        raise Failure("the New Game dialog closed with the warning")
    dialog.click(CANCEL_BUTTON, "Cancel")
    session.wait_window_gone(dialog.window, "the New Game dialog to close on Cancel")
    session.wait_board(2, 2, undone, "after Cancel")

    session.exit_game(leave=False)
    session.wait_main_focused()
    session.wait_board(2, 2, undone, "after answering No")
    session.exit_game(leave=True)


def overlaps(a, b):
    """Whether two rectangles (left, top, width, height) share a pixel."""
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def watch_replay(session, columns, rows, position, stages, menu_area):
    """Samples the board until it has shown each stage in order, after the
    position it showed before the command. Until the command shows its first
    stage, the squares under the menu that chose it (menu_area) may still
    show the menu: the game repaints them when it next runs."""
    expected = []
    for name, pieces in stages:
        board = {(x, y): "...." for y in range(rows) for x in range(columns)}
        board.update(pieces)
        expected.append((name, board))
    position_board = {(x, y): "...." for y in range(rows) for x in range(columns)}
    position_board.update(position)
    under_menu = {square for square in position_board
                  if overlaps(session.square(columns, rows, *square), menu_area)}
    reached = -1
    first_seen = {}
    history = []
    menu_seen = False
    deadline = time.monotonic() + 6 * TIMER_PERIOD + WAIT
    while reached < len(expected) - 1 or time.monotonic() - first_seen[expected[-1][0]] < 0.3:
        if time.monotonic() > deadline:
            raise Failure("replay: saw %s, expected the stages %s in this order"
                          % (" -> ".join(history) or "nothing", ", ".join(n for n, _ in expected)))
        session.check_running()
        image = session.grab_main()
        board = session.read_board(image, columns, rows)
        if reached < 0 and board == position_board:
            time.sleep(0.03)
            continue    # the command has not been handled yet
        names = [n for n, b in expected if b == board]
        if reached < 0 and not names and all(board[square] == position_board[square]
                                              for square in board if square not in under_menu):
            if not menu_seen:
                menu_seen = True
                session.keep(image, "replay-menu-not-repainted")
                session.log("replay: the menu still shows on %s" % show(board))
            time.sleep(0.03)
            continue    # the command's first stage has not been drawn yet
        name = names[0] if names else show(board)
        if not history or history[-1] != name:
            history.append(name)
            session.keep(image, "replay-" + (name if names else "unexpected"))
            session.log("replay: " + name)
        if names:
            index = [n for n, _ in expected].index(name)
            if index < reached or index > reached + 1:
                raise Failure("replay: saw %s, expected the stages %s in this order"
                              % (" -> ".join(history), ", ".join(n for n, _ in expected)))
            if index == reached + 1:
                reached = index
                first_seen[name] = time.monotonic()
        else:
            raise Failure("replay: the board showed %s between the stages" % name)
        time.sleep(0.03)
    durations = {name: first_seen[expected[i + 1][0]] - first_seen[name]
                 for i, (name, _) in enumerate(expected[:-1])}
    session.log("replay stages shown for " + ", ".join("%s %.2f s" % kv for kv in durations.items()))


def human_vs_computer(session):
    session.start()
    dialog = session.open_new_game()
    dialog.check_marks("defaults", DEFAULT_MARKS, fields_filled=True)
    dialog.click(OK_BUTTON, "OK")
    session.wait_window_gone(dialog.window, "the New Game dialog to close")
    session.wait_first_board()
    image = session.wait_board(6, 5, {}, "empty 6x5 board")
    session.check_grid(image, 6, 5)

    session.click_square(6, 5, 2, 2)
    clicked = time.monotonic()
    # The human's piece shows at once; the computer's follows at a tick,
    # which may come right after the click. Its delay, one timer period at
    # most, is logged; the wait allows for a loaded machine, and what is
    # checked is the order: the human's piece, then the computer's.
    seen = []

    def computer_answered():
        session.check_running()
        image = session.grab_main()
        board = session.read_board(image, 6, 5)
        if not seen or seen[-1][1] != board:
            seen.append((image, board))
        blue = [square for square, shown in board.items() if shown == "B..."]
        others = {square: shown for square, shown in board.items()
                  if shown != "...." and square not in blue}
        return (image, board, blue, others) if blue else None
    try:
        image, board, blue, others = wait_until(
            "the computer's answer (a blue piece) after the click",
            computer_answered, 2 * TIMER_PERIOD + WAIT, interval=0.03)
    finally:
        for image, board in seen:
            session.keep(image, "after-click")
    session.log("boards seen after the click: " + " | ".join(show(b) for _, b in seen))
    session.log("computer answered %.2f s after the click: %s" % (time.monotonic() - clicked, show(board)))
    if len(blue) != 1 or others != {(2, 2): "R..."}:
        raise Failure("after the computer's answer the board shows %s, expected the red piece "
                      "at 2,2 and one blue piece" % show(board))
    answer = {(2, 2): "R...", blue[0]: "B..."}
    # The human is to move now: the next ticks place nothing.
    time.sleep(2 * TIMER_PERIOD)
    session.wait_board(6, 5, answer, "waiting for the human", timeout=0)

    session.exit_game(leave=True)


SCENARIOS = {"human_vs_human": human_vs_human, "human_vs_computer": human_vs_computer}


def unpack(package, into):
    with zipfile.ZipFile(package) as archive:
        archive.extractall(into)
    folder = os.path.join(into, os.path.splitext(os.path.basename(package))[0])
    missing = [name for name in SHIPPED_FILES if not os.path.isfile(os.path.join(folder, name))]
    if missing:
        raise Failure("%s lacks %s in %s/" % (package, ", ".join(missing), os.path.basename(folder)))
    return folder


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    parser.add_argument("--zip", required=True, help="the portable package")
    parser.add_argument("--artifacts", required=True, help="folder for screenshots")
    args = parser.parse_args()

    shutil.rmtree(args.artifacts, ignore_errors=True)
    os.makedirs(args.artifacts)
    session = None
    unpacked = tempfile.mkdtemp(prefix="zarnith-e2e-")
    try:
        for variable in ("DISPLAY", "WINEPREFIX"):
            if not os.environ.get(variable):
                raise Failure("%s is not set: run the tests inside scripts/wine-session" % variable)
        desktop.require_tools("xdotool", "import")
        if not os.path.isfile(args.zip):
            raise Failure("no package at %s: build the package_zip target" % args.zip)
        session = Session(unpack(args.zip, unpacked), args.artifacts)
        SCENARIOS[args.scenario](session)
    except Exception as error:
        if not isinstance(error, Failure):
            traceback.print_exc()
        if session is not None and session.process is not None:
            try:
                session.screenshot("at-failure")
            except Exception:
                pass
        print("FAILED: %s" % error, file=sys.stderr)
        print("screenshots and Wine's log: %s" % os.path.abspath(args.artifacts), file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.stop()
        shutil.rmtree(unpacked, ignore_errors=True)
    if not os.environ.get("ZARNITH_E2E_KEEP_SHOTS"):
        shutil.rmtree(args.artifacts, ignore_errors=True)
    print("passed: %s" % args.scenario)
    return 0


if __name__ == "__main__":
    sys.exit(main())
