"""The computer's search on the page's search worker, in headless Chromium.

    test_search_worker.py SITE-FOLDER

While the worker searches, the page goes on drawing, drops clicks on the
board and keeps menu commands for after the search; when the worker cannot
start or fails, the page searches itself, playing the worker's move, and the
game goes on. The answers
of the worker are held by the test (a stand-in for Worker installed before
the page's scripts), so that the search lasts exactly as long as the test
needs it to.
"""

import os
import shutil
import sys
import tempfile
import unittest

import zarnith_browser

SITE = None

IDM_FAST = 40008
EMPTY_6X5 = ' / '.join(['. . . . . .'] * 5)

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
      }
      else
        handler.call(this, event);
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
    """(column, row) of the last two squares that the held answer leaves
    empty: its bytes are the width and height (16 bits each), the generator
    state (32 bits) and the cells, row after row."""
    cells = page.script('return window.heldAnswerBytes')[8:]
    empty = [index for index, cell in enumerate(cells) if cell == 0][-2:]
    return [(index % columns, index // columns) for index in reversed(empty)]


def tap_square(page, columns, rows, column, row):
    """A tap of one finger on the square, as a touch screen sends it."""
    left, top = page.script(
        "const r = document.getElementById('client').getBoundingClientRect(); return [r.left, r.top];")
    width, height = page.client_size()
    sw, sh = width // columns, height // rows
    point = {'x': left + column * sw + sw // 2, 'y': top + row * sh + sh // 2}
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent',
                                {'type': 'touchStart', 'touchPoints': [point]})
    page.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})


def board_of_held_answer(page, columns):
    """The held answer's board as the canvas shows it ("R1 . B2 / ...")."""
    cells = page.script('return window.heldAnswerBytes')[8:]
    owners = {0x40: 'R', 0x20: 'B'}
    squares = [owners[cell & 0x60] + str(cell & 0x0F) if cell & 0x0F else '.' for cell in cells]
    return ' / '.join(' '.join(squares[at:at + columns]) for at in range(0, len(squares), columns))


def an_empty_square(board):
    """(column, row) of the last empty square of a board read off the canvas."""
    rows = [row.split() for row in board.split(' / ')]
    return max((column, row) for row, squares in enumerate(rows)
               for column, square in enumerate(squares) if square == '.')


class SearchWorkerTest(unittest.TestCase):
    def open_page(self, site, before_scripts=''):
        self.server = zarnith_browser.SiteServer(site)
        self.addCleanup(self.server.close)
        page = zarnith_browser.Page(self.server.address)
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

    def first_reply(self, page):
        """Human against the computer on 6 by 5: the human's first move, then
        the board with the computer's reply."""
        page.new_game(6, 5, 'human', 'computer')
        page.click_square(6, 5, 0, 0)
        return page.wait_for(lambda: (lambda b: b if b and pieces(b) == 2 else None)(
            page.board(6, 5)), "the computer's reply", 30)

    def test_the_page_draws_and_drops_clicks_while_the_worker_searches(self):
        page = self.open_page(SITE, HOLD_ANSWERS)
        page.wait_for(lambda: page.script('return Module.zarnith.searchWorkerState()') == 'ready',
                      'the search worker')
        page.script('window.holdAnswers = true')
        page.new_game(6, 5, 'human', 'computer')
        page.click_square(6, 5, 0, 0)
        page.wait_for(lambda: page.script('return window.heldAnswers.length') == 1,
                      "the worker's answer")
        moved = page.board(6, 5)
        self.assertEqual(pieces(moved), 1)

        # During the search the page draws at a new size of the window; a
        # click and a tap on the board and a menu command come before a
        # second size, whose redraw shows that the loop has passed them.
        self.resize_and_wait(page, 520, 460)
        (column, row), tapped = empty_after_the_held_answer(page, 6)
        page.click_square(6, 5, column, row)
        page.driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                                    {'enabled': True, 'maxTouchPoints': 1})
        tap_square(page, 6, 5, *tapped)
        page.choose('Game', 'Computer moves', 'Fast')
        # One pixel wider: the click's point stays on its square.
        self.resize_and_wait(page, 521, 460)
        self.assertEqual(page.board(6, 5), moved)
        self.assertFalse(page.checked(IDM_FAST), 'a command ran during the search')

        # The answer: the computer's move. The command runs after it, and
        # after the click and the tap, which must not have been played.
        page.script('window.releaseAnswers()')
        page.wait_for(lambda: page.checked(IDM_FAST), 'the command after the search')
        reply = page.board(6, 5)
        self.assertEqual(pieces(reply), 2, reply)
        self.assertEqual(reply.split(' / ')[row].split()[column], '.', 'the click was played')
        self.assertEqual(reply.split(' / ')[tapped[1]].split()[tapped[0]], '.', 'the tap was played')
        self.assertEqual(page.script('return window.searchRequests'), 1)
        # The human plays on.
        page.click_square(6, 5, column, row)
        page.wait_for(lambda: pieces(page.board(6, 5)) >= 3, "the human's next move")

    @staticmethod
    def resize_and_wait(page, width, height):
        redraws = len(page.redraws())
        size = page.client_size()
        page.driver.set_window_size(width, height)
        page.wait_for(lambda: page.client_size() != size and len(page.redraws()) > redraws,
                      'the redraw at %d by %d' % (width, height))

    def test_the_page_without_a_worker_plays_the_workers_move(self):
        # The worker's answer is held while the game before the computer's
        # move is kept in the browser's storage; the page is loaded again
        # with no Worker, restores that game and searches it itself.
        page = self.open_page(SITE, HOLD_ANSWERS)
        page.script('window.holdAnswers = true')
        page.new_game(6, 5, 'human', 'computer')
        page.click_square(6, 5, 0, 0)
        page.wait_for(lambda: page.script('return window.heldAnswers.length') == 1,
                      "the worker's answer")
        workers_move = board_of_held_answer(page, 6)
        self.assertEqual(pieces(workers_move), 2)

        page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument', {'source': NO_WORKER})
        page.load()
        self.assertEqual(page.script('return Module.zarnith.searchWorkerState()'), 'none')
        reply = page.wait_for(lambda: (lambda b: b if b and pieces(b) == 2 else None)(
            page.board(6, 5)), "the page's own reply", 30)
        self.assertEqual(reply, workers_move)

    def test_without_a_working_search_worker_the_page_searches_itself(self):
        cases = [
            ('no worker script', self.site_without('zarnith-search.js'), '', 'failed'),
            ('no worker module', self.site_without('zarnith-search.wasm'), '', 'failed'),
            ('no Worker in the browser', SITE, NO_WORKER, 'none'),
        ]
        for what, site, before_scripts, state in cases:
            with self.subTest(what):
                page = self.open_page(site, before_scripts)
                reply = self.first_reply(page)
                self.assertEqual(pieces(reply), 2)
                self.assertEqual(page.script('return Module.zarnith.searchWorkerState()'), state)
                self.assertEqual(page.script("return document.getElementById('ended')"), None)

    def test_a_worker_that_fails_during_the_search_leaves_the_move_to_the_page(self):
        page = self.open_page(SITE, HOLD_ANSWERS)
        page.script('window.holdAnswers = true')
        page.new_game(6, 5, 'human', 'computer')
        page.click_square(6, 5, 0, 0)
        page.wait_for(lambda: page.script('return window.heldAnswers.length') == 1,
                      "the worker's answer")
        page.script("window.searchWorker.dispatchEvent(new ErrorEvent('error'))")
        reply = page.wait_for(lambda: (lambda b: b if pieces(b) == 2 else None)(page.board(6, 5)),
                              "the computer's reply")
        self.assertEqual(pieces(reply), 2)
        self.assertEqual(page.script('return Module.zarnith.searchWorkerState()'), 'failed')
        # The held answer comes too late to count.
        page.script('window.releaseAnswers()')
        page.click_square(6, 5, *an_empty_square(reply))
        page.wait_for(lambda: pieces(page.board(6, 5)) >= 3, "the human's next move")
        self.assertEqual(page.script('return window.searchRequests'), 1)


if __name__ == '__main__':
    SITE = sys.argv[1]
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
