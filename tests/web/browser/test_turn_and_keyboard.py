"""Whose turn it is, what a screen reader hears, and play by the keyboard
alone, on the Zarnith page in headless Chromium.

    test_turn_and_keyboard.py SITE-FOLDER
"""

import re
import sys
import unittest

from selenium.webdriver.common.keys import Keys

import zarnith_browser

SITE = None

IDM_FAST = 40008
OK = 1
THINKING = '\u2026'

# Everything the status line and the two live regions say, in the order
# the page says it: ['status', text, state, turn] and ['placed', text] or
# ['square', text].
LISTEN = """
window.heard = [];
const watched = {status: document.getElementById('status'),
                 placed: document.getElementById('placement-news'),
                 square: document.getElementById('square-news')};
const says = (name, e) => name === 'status' ? [name, e.textContent, e.dataset.state, e.dataset.turn || '']
                                            : [name, e.textContent];
new MutationObserver((records) => {
  for (const record of records)
    for (const [name, element] of Object.entries(watched)) {
      if (!element.contains(record.target)) continue;
      const said = says(name, element);
      const last = window.heard.filter((h) => h[0] === name).pop();
      if (!last || last.join('|') !== said.join('|')) window.heard.push(said);
    }
}).observe(document.body, {subtree: true, childList: true, characterData: true, attributes: true,
                           attributeFilter: ['data-state', 'data-turn']});
"""


# One Chromium and one server for every test: each test opens a fresh page.
SHARED = zarnith_browser.SharedBrowser()
setUpModule = SHARED.start
tearDownModule = SHARED.stop


class TurnAndKeyboardTest(unittest.TestCase):
    def setUp(self):
        # The game timer ticks when the test says: the thinking line must
        # show before the computer's tick comes.
        self.page = SHARED.page(clock='manual', seed=3)
        self.page.script(LISTEN)

    def tearDown(self):
        self.page.close()

    def status(self):
        return self.page.script('const s = document.getElementById("status");'
                                'return [s.textContent, s.dataset.state, s.dataset.turn || ""]')

    def heard(self, kind=None):
        return [h[1:] for h in self.page.script('return window.heard') if kind in (None, h[0])]

    def focus_square(self):
        return self.page.script("""
            const f = document.getElementById('focus-square');
            return f.hidden ? null : [Number(f.dataset.focusX), Number(f.dataset.focusY)];""")

    def test_the_status_line_follows_a_game_against_the_computer_to_its_win(self):
        page = self.page
        self.assertEqual(page.script('return document.getElementById("status").getAttribute("role")'),
                         'status')
        self.assertEqual(self.status(), ['', 'none', ''])
        page.new_game(3, 3, 'human', 'computer', smart=True)
        page.settle()
        clicked = []
        for _ in range(60):
            self.assertEqual(self.status(), ['Player 1 (red) to move', 'move', '1'])
            squares = [s.split() for s in page.board(3, 3).split(' / ')]
            column, row = next((x, y) for y in range(3) for x in range(3)
                               if squares[y][x] == '.' or squares[y][x].startswith('R'))
            page.click_square(3, 3, column, row)
            clicked.append('Player 1 placed at column %d, row %d' % (column + 1, row + 1))
            page.settle()
            if self.status()[1] == 'won':
                break
            self.assertEqual(self.status(),
                             ['Player 2 (blue) is thinking' + THINKING, 'thinking', '2'])
            page.tick()
            if self.status()[1] == 'won':
                break
        else:
            self.fail('no winner in 60 moves')

        winner = page.wait_for_boxes(1)[0]['text']
        number = re.match(r'Player (\d) is victorious!', winner).group(1)
        colour = {'1': 'red', '2': 'blue'}[number]
        self.assertEqual(self.status(), ['Player %s (%s) has won' % (number, colour), 'won', number])
        page.answer(OK)

        # Every placement told, in turn, and the status line as it changed.
        heard = self.heard()
        placed = [h[0] for h in heard if h[0].startswith('Player') and ' placed at ' in h[0]]
        self.assertEqual(placed[0::2], clicked)
        self.assertTrue(all(p.startswith('Player 2 placed at column ') for p in placed[1::2]))
        turns = [h for h in heard if len(h) == 3]
        expected = []
        for said in placed:
            if said.startswith('Player 1'):
                expected.append(['Player 2 (blue) is thinking' + THINKING, 'thinking', '2'])
            else:
                expected.append(['Player 1 (red) to move', 'move', '1'])
        expected[-1] = ['Player %s (%s) has won' % (number, colour), 'won', number]
        self.assertEqual(turns[-len(expected):], expected)

    def test_keyboard_alone_plays_a_game_to_its_win(self):
        page = self.page
        page.new_game(2, 2, 'human', 'human')
        page.script('document.activeElement.blur()')
        page.keys(Keys.TAB)
        self.assertEqual(page.script('return [document.activeElement.id, '
                                     'document.activeElement.getAttribute("tabindex"), '
                                     'document.activeElement.getAttribute("aria-label")]'),
                         ['board', '0', 'Board, 2 columns by 2 rows'])
        self.assertEqual(self.focus_square(), [0, 0])
        self.assertEqual(self.heard('square')[-1], ['column 1, row 1: empty'])

        # The outline lies over its square; the canvas keeps the picture.
        outline = page.script("""
            const f = document.getElementById('focus-square').getBoundingClientRect();
            const c = document.getElementById('board').getBoundingClientRect();
            return [f.left - c.left, f.top - c.top, f.width, f.height, c.width / 2, c.height / 2];""")
        self.assertEqual(outline[:2], [0, 0])
        self.assertEqual(outline[2:4], outline[4:6])
        self.assertEqual(page.board(2, 2), '. . / . .')

        # Red, blue, red again on the corner, which explodes; blue's second
        # piece sets off the rest and takes the board.
        for keys in ([Keys.ENTER], [Keys.ARROW_RIGHT, Keys.ARROW_DOWN, Keys.SPACE],
                     [Keys.ARROW_LEFT, Keys.ARROW_UP, Keys.ENTER],
                     [Keys.ARROW_DOWN, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.SPACE]):
            said = len(self.heard('placed'))
            page.keys(*keys)
            page.wait_for(lambda: len(self.heard('placed')) > said, 'the placement of %s' % keys)
        self.assertEqual([h[0] for h in self.heard('placed')],
                         ['Player 1 placed at column 1, row 1', 'Player 2 placed at column 2, row 2',
                          'Player 1 placed at column 1, row 1', 'Player 2 placed at column 2, row 2'])
        # Moving the focus says where it is and what lies there; an arrow
        # against the edge stays.
        self.assertEqual([h[0] for h in self.heard('square')][1:],
                         ['column 2, row 1: empty', 'column 2, row 2: empty',
                          'column 1, row 2: empty', 'column 1, row 1: 1 red piece',
                          'column 1, row 2: 1 red piece', 'column 2, row 2: 1 blue piece'])
        self.assertEqual(self.focus_square(), [1, 1])
        self.assertEqual(page.wait_for_boxes(1)[0]['text'], 'Player 2 is victorious!')
        self.assertEqual(self.status(), ['Player 2 (blue) has won', 'won', '2'])
        self.assertEqual(page.board(2, 2), '. B2 / B2 .')
        page.keys(Keys.ENTER)
        page.wait_for_boxes(0)

        # The menus' keys still work from the board.
        page.script('document.getElementById("board").focus()')
        page.alt('g')
        page.wait_for(lambda: page.script(
            'return !!document.querySelector("#menubar .menu-title.open[aria-label=Game]")'),
            'the Game menu')
        page.keys(Keys.ESCAPE)


if __name__ == '__main__':
    SITE = sys.argv[1]
    SHARED.site = SITE
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
