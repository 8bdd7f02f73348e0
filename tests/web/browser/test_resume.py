"""The Zarnith page keeps its game over a reload, in headless Chromium.

    test_resume.py SITE-FOLDER

The page keeps the game in the browser's storage after every change; a new
load of the page plays on from there.
"""

import re
import sys
import unittest

import zarnith_browser

SITE = None

IDM = {'exit': 40001, 'slow': 40006, 'medium': 40007, 'fast': 40008,
       'sound_on': 40015, 'sound_off': 40016}
YES = 6
STORED = "return localStorage.getItem('zarnith-saved-game')"
INNER_SQUARES = [(1, 1), (4, 3), (4, 1), (1, 3), (2, 2), (3, 2), (2, 1), (3, 3)]
FRESH_START = re.compile(r'^settings 6 5 0 1 1 1\nspeed 1000\n(.*\n){2}board none\n', re.MULTILINE)

# Counts the searches that the page hands to its search worker.
COUNT_WORKER_SEARCHES = """
window.workerSearches = 0;
const post = Module.zarnith.postSearch;
Module.zarnith.postSearch = function () {
  const search = post.apply(this, arguments);
  if (search) window.workerSearches += 1;
  return search;
};
"""


def placements(text):
    """How many placements a stored game holds (None for no game)."""
    found = re.search(r'^moves(.*)$', text or '', re.MULTILINE)
    return len(found.group(1).split()) if found else None


class ResumeTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = zarnith_browser.SiteServer(SITE)

    @classmethod
    def tearDownClass(cls):
        cls.server.close()

    def setUp(self):
        self.page = zarnith_browser.Page(self.server.address)

    def tearDown(self):
        self.page.close()

    def stored(self):
        return self.page.script(STORED)

    def wait_for_stored(self, count, what):
        """The stored game, once it holds count placements."""
        return self.page.wait_for(lambda: (lambda t: t if placements(t) == count else None)(self.stored()),
                                  what)

    def wait_for_fresh_start(self, what):
        """Waits until the page keeps the game of a fresh start: the first
        settings and speed, no board."""
        self.page.wait_for(lambda: (lambda t: t and FRESH_START.search(t))(self.stored()), what)

    def free_square(self):
        """An empty square inside the 6 by 5 board, away from the others,
        so that no explosion can end the game early."""
        squares = [row.split(' ') for row in self.page.board(6, 5).split(' / ')]
        return next((x, y) for x, y in INNER_SQUARES if squares[y][x] == '.')

    def test_a_reload_mid_game_plays_on_with_the_same_computer_move(self):
        page = self.page
        page.choose('Game', 'Computer moves', 'Fast')
        page.choose('Game', 'Victory sound', 'Off')
        page.new_game(6, 5, 'human', 'computer')
        for move in range(3):
            page.click_square(6, 5, *self.free_square())
            kept = self.wait_for_stored(2 * move + 2, "the computer's reply")
        board = page.board(6, 5)
        first_tab = page.driver.current_window_handle

        # The same game loaded again, in a tab of its own, beside the one
        # that goes on without a reload.
        page.driver.switch_to.new_window('tab')
        page.load()
        page.wait_for(lambda: page.board(6, 5) == board, 'the game as it was')
        self.assertEqual([page.checked(IDM[n]) for n in ('slow', 'medium', 'fast', 'sound_on', 'sound_off')],
                         [False, False, True, False, True])
        self.assertEqual(self.stored(), kept)
        reloaded_tab = page.driver.current_window_handle

        square = self.free_square()
        page.driver.switch_to.window(first_tab)
        page.click_square(6, 5, *square)
        went_on = self.wait_for_stored(8, 'the reply without a reload')
        went_on_board = page.board(6, 5)

        page.driver.switch_to.window(reloaded_tab)
        page.script("localStorage.removeItem('zarnith-saved-game')")
        page.script(COUNT_WORKER_SEARCHES)
        page.click_square(6, 5, *square)
        # The same reply, and the same generator state after it, searched
        # by the search worker of the reloaded page.
        self.assertEqual(self.wait_for_stored(8, 'the reply after the reload'), went_on)
        self.assertEqual(page.board(6, 5), went_on_board)
        self.assertEqual(page.script('return [window.workerSearches, Module.zarnith.searchWorkerState()]'),
                         [1, 'ready'])

    def test_a_replay_under_way_comes_back_as_ended(self):
        page = self.page
        page.choose('Game', 'Computer moves', 'Slow')
        page.new_game(3, 3, 'human', 'human')
        page.click_square(3, 3, 0, 0)
        page.wait_for(lambda: page.board(3, 3) == 'R1 . . / . . . / . . .', 'the first move')
        page.click_square(3, 3, 2, 2)
        kept = self.wait_for_stored(2, 'the second move')
        page.choose('Game', 'Replay move')
        # The replay first shows the board before the move it replays.
        page.wait_for(lambda: page.board(3, 3) == 'R1 . . / . . . / . . .', 'the replay')
        self.assertEqual(self.stored(), kept)
        page.load()
        page.wait_for(lambda: page.board(3, 3) == 'R1 . . / . . . / . . B1', 'the game after the move')
        self.assertEqual(self.stored(), kept)

    def test_a_stored_game_that_is_not_whole_is_ignored_and_exit_forgets_it(self):
        page = self.page
        page.new_game(4, 4, 'human', 'human')
        page.click_square(4, 4, 1, 1)
        good = self.wait_for_stored(1, 'the move')
        cases = {'not a saved game': 'Zarnith',
                 'another version': good.replace('saved game 1', 'saved game 2'),
                 'a changed placement': good.replace('moves 1,1', 'moves 1,2'),
                 'cut short': good[:len(good) // 2]}
        for case, text in cases.items():
            page.script("localStorage.setItem('zarnith-saved-game', arguments[0])", text)
            page.load()
            # A fresh start, as with nothing stored, and no error.
            self.wait_for_fresh_start(case)
            self.assertEqual([page.checked(IDM[n]) for n in ('medium', 'sound_on')], [True, True], case)
            errors = [e['message'] for e in page.driver.get_log('browser') if e['level'] == 'SEVERE']
            self.assertEqual(errors, [], case)

        page.new_game(4, 4, 'human', 'human')
        page.click_square(4, 4, 2, 2)
        self.wait_for_stored(1, 'the move')
        page.choose('File', 'Exit')
        page.wait_for_boxes(1)
        page.answer(YES)
        page.wait_for(lambda: self.stored() is None, 'the stored game to be forgotten')
        page.load()
        self.wait_for_fresh_start('a fresh start after Exit')


if __name__ == '__main__':
    SITE = sys.argv[1]
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
