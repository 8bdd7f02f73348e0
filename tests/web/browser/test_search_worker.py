"""The computer's search on the page's search worker, in headless Chromium.

    test_search_worker.py SITE-FOLDER

While the worker searches, the page goes on drawing, drops clicks and taps
on the board and keeps menu commands for after the search; when the worker
cannot start or fails, the page searches itself, playing the worker's
moves, and the game goes on. The worker's answers are held by the test (a
stand-in for Worker installed before the page's scripts), so that a search
lasts exactly as long as the test needs it to, and the game timer ticks only
when the test says.
"""

import os
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.keys import Keys

import zarnith_browser

SITE = None

IDM_FAST = 40008
# The calendar second that the manual clock stands at: the generator's seed.
SEED = 1797651000

# Installed before the page's scripts run. Every worker the page starts
# counts its requests and holds its answers while window.holdAnswers is set.
HOLD_ANSWERS = """
window.searchRequests = 0;
window.holdAnswers = false;
window.heldAnswers = [];
const RealWorker = window.Worker;
window.Worker = class extends RealWorker {
  constructor(...args) {
    super(...args);
    window.searchWorker = this;
  }
  postMessage(...args) {
    window.searchRequests += 1;
    return super.postMessage(...args);
  }
  set onmessage(handler) {
    super.onmessage = (event) => {
      if (window.holdAnswers && event.data && event.data.kind === 'answer') {
        window.heldAnswerBytes = Array.from(new Uint8Array(event.data.answer));
        window.heldAnswers.push(() => handler.call(this, event));
      } else {
        handler.call(this, event);
      }
    };
  }
  get onmessage() { return super.onmessage; }
};
window.releaseAnswers = () => {
  window.holdAnswers = false;
  for (const deliver of window.heldAnswers.splice(0)) deliver();
};
"""

NO_WORKER = 'window.Worker = undefined;'


def pieces(board):
    return sum(1 for square in board.replace('/', ' ').split() if square != '.')


def empty_after_the_held_answer(page, columns):
    """(column, row) of the last three squares that the held answer leaves
    empty: its bytes are the width and height (16 bits each), the generator
    state (32 bits) and the cells, row after row."""
    cells = page.script('return window.heldAnswerBytes')[8:]
    empty = [index for index, cell in enumerate(cells) if cell == 0][-3:]
    return [(index % columns, index // columns) for index in reversed(empty)]


def tap_square(page, columns, rows, column, row):
    """A tap of one finger on the square, as a touch screen sends it."""
    left, top = page.script(
        "const r = document.getElementById('board').getBoundingClientRect(); return [r.left, r.top];")
    width, height = page.client_size()
    sw, sh = width // columns, height // rows
    point = {'x': left + column * sw + sw // 2, 'y': top + row * sh + sh // 2}
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent',
                                {'type': 'touchStart', 'touchPoints': [point]})
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def an_empty_square(board):
    """(column, row) of the last empty square of a board read off the canvas."""
    rows = [row.split() for row in board.split(' / ')]
    return max((column, row) for row, squares in enumerate(rows)
               for column, square in enumerate(squares) if square == '.')


class SearchWorkerTest(unittest.TestCase):
    """Each page on the manual clock, its generator seeded alike, so that the
    computer's replies are the same moves whichever road the search takes."""

    def open_page(self, site, before_scripts=''):
        server = zarnith_browser.SiteServer(site)
        self.addCleanup(server.close)
        page = zarnith_browser.Page(server.address, clock='manual', seed=SEED)
        self.addCleanup(page.close)
        if before_scripts:
            page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                        {'source': before_scripts})
            page.load()
        return page

    def site_without(self, name):
        folder = tempfile.mkdtemp(prefix='zarnith-site-')
        self.addCleanup(shutil.rmtree, folder)
        for entry in os.listdir(SITE):
            if entry != name:
                shutil.copy(os.path.join(SITE, entry), folder)
        return folder

    @staticmethod
    def start_first_reply(page):
        """Human against the computer on 6 by 5, the human's first move, and
        the tick at which the computer searches its reply (not awaited)."""
        page.new_game(6, 5, 'human', 'computer')
        page.click_square(6, 5, 0, 0)
        page.settle()
        page.script('window.zarnithClock.tick()')

    @staticmethod
    def hold_answer(page):
        page.script('window.holdAnswers = true')
        SearchWorkerTest.start_first_reply(page)
        page.wait_for(lambda: page.script('return window.heldAnswers.length') == 1,
                      "the worker's answer")

    @staticmethod
    def resize_and_wait(page, width, height):
        redraws = len(page.redraws())
        size = page.client_size()
        page.driver.set_window_size(width, height)
        page.wait_for(lambda: page.client_size() != size and len(page.redraws()) > redraws,
                      'the redraw at %d by %d' % (width, height))

    def test_the_page_draws_and_drops_clicks_while_the_worker_searches(self):
        page = self.open_page(SITE, HOLD_ANSWERS)
        self.hold_answer(page)
        moved = page.board(6, 5)
        self.assertEqual(pieces(moved), 1)

        # During the search the page draws at a new size of the window and
        # says who is thinking; a placement by the keyboard, a click and a
        # tap on the board and a menu command come before a second size,
        # whose redraw shows that the loop has passed them; the first size
        # again puts their points back on their squares.
        self.resize_and_wait(page, 520, 460)
        self.assertEqual(page.script('const s = document.getElementById("status");'
                                     'return [s.textContent, s.dataset.state]'),
                         ['Player 2 (blue) is thinking\u2026', 'thinking'])
        (column, row), tapped, keyed = empty_after_the_held_answer(page, 6)
        # From the square clicked last, (0, 0).
        page.script('document.getElementById("board").focus()')
        page.keys(*[Keys.ARROW_RIGHT] * keyed[0] + [Keys.ARROW_DOWN] * keyed[1] + [Keys.ENTER])
        page.click_square(6, 5, column, row)
        tap_square(page, 6, 5, *tapped)
        page.choose('Game', 'Computer moves', 'Fast')
        self.resize_and_wait(page, 600, 540)
        self.resize_and_wait(page, 520, 460)
        self.assertEqual(page.board(6, 5), moved)
        self.assertFalse(page.checked(IDM_FAST), 'a command ran during the search')
        self.assertEqual(page.script("return document.getElementById('status').dataset.state"),
                         'thinking')

        # The answer: the computer's move. The command runs after it, and
        # after the click and the tap, which must not have been played.
        page.script('window.releaseAnswers()')
        page.settle()
        self.assertTrue(page.checked(IDM_FAST), 'the command after the search')
        reply = page.board(6, 5)
        self.assertEqual(pieces(reply), 2, reply)
        self.assertEqual(reply.split(' / ')[row].split()[column], '.', 'the click was played')
        self.assertEqual(reply.split(' / ')[tapped[1]].split()[tapped[0]], '.', 'the tap was played')
        self.assertEqual(reply.split(' / ')[keyed[1]].split()[keyed[0]], '.', 'the key was played')
        self.assertEqual(page.script('return window.searchRequests'), 1)
        # The human plays on.
        page.click_square(6, 5, column, row)
        page.settle()
        self.assertEqual(pieces(page.board(6, 5)), 3)

    def test_without_a_working_search_worker_the_page_plays_the_same_move(self):
        def worker_fails_mid_search(page):
            self.hold_answer(page)
            page.script("window.searchWorker.dispatchEvent(new ErrorEvent('error'))")
            page.settle()
            # The answer, let through now, comes too late to count.
            page.script('window.releaseAnswers()')

        def plain(page):
            self.start_first_reply(page)
            page.settle()

        # The first case, the worker's, is the move that the others must play.
        cases = [
            ('the worker', SITE, HOLD_ANSWERS, plain, 'ready'),
            ('no worker script', self.site_without('zarnith-search.js'), '', plain, 'failed'),
            ('no worker module', self.site_without('zarnith-search.wasm'), '', plain, 'failed'),
            ('no Worker in the browser', SITE, NO_WORKER, plain, 'none'),
            ('a worker that fails mid-search', SITE, HOLD_ANSWERS, worker_fails_mid_search,
             'failed'),
        ]
        expected = None
        for what, site, before_scripts, play, state in cases:
            with self.subTest(what):
                page = self.open_page(site, before_scripts)
                play(page)
                self.assertEqual(pieces(page.board(6, 5)), 2)
                # Two more rounds: the second and third searches start from
                # the generator state that the first one left.
                replies = [page.board(6, 5)]
                for _ in range(2):
                    page.click_square(6, 5, *an_empty_square(replies[-1]))
                    page.settle()
                    page.tick()
                    replies.append(page.board(6, 5))
                expected = expected or replies
                self.assertEqual(replies, expected)
                self.assertEqual(page.script('return Module.zarnith.searchWorkerState()'), state)
                self.assertEqual(page.script("return document.getElementById('ended')"), None)

if __name__ == '__main__':
    SITE = sys.argv[1]
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
