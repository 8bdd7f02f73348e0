"""The Zarnith page on a phone: a portrait 375 by 667 screen with touch, in
headless Chromium's device emulation, played with taps.

    test_phone.py SITE-FOLDER

Every target a finger uses is at least 44 by 44 CSS pixels, the board's
squares are square, and at 320 pixels wide the dialog and every box fit
without scrolling sideways.
"""

import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import zarnith_browser

SITE = None

FINGER = 44  # CSS pixels
IDM_NEW_GAME, IDM_STATISTICS, IDM_HOW_TO_PLAY, IDM_ABOUT, IDM_EXIT = 40002, 40011, 40013, 40018, 40001
OK, NO = 1, 7

# Everything a finger can press that shows: its label and its box in CSS
# pixels. Radio buttons and the check box are pressed by their labels.
TARGETS = """
const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
const selectors = ['#menubar .menu-title', '#menubar .menu-item', '[role="dialog"] label',
                   '[role="dialog"] input[type="text"]', '[role="dialog"] button:not(:disabled)',
                   '[role="alertdialog"] button:not(:disabled)'];
return Array.from(document.querySelectorAll(selectors.join(','))).filter(shown).map((e) => {
  const r = e.getBoundingClientRect();
  // A title or an item with a submenu open: the row that is pressed.
  const list = e.querySelector(':scope > .menu-list');
  const height = list && list.getClientRects().length && getComputedStyle(list).position === 'static'
      ? list.getBoundingClientRect().top - r.top : r.height;
  return [e.getAttribute('aria-label') || e.textContent.trim() || e.dataset.control, r.width, height];
});
"""

# Whether anything pokes out sideways: the page, each window, and each
# window's content.
OVERFLOW = """
const width = document.documentElement.clientWidth;
const found = [];
if (document.scrollingElement.scrollWidth > width) found.push('page ' + document.scrollingElement.scrollWidth);
for (const w of document.querySelectorAll('.window')) {
  const r = w.getBoundingClientRect();
  if (r.left < 0 || r.right > width) found.push('window at ' + r.left + '..' + r.right);
  for (const e of w.querySelectorAll('*')) {
    const inner = e.getBoundingClientRect();
    if (e.getClientRects().length && (inner.left < r.left - 0.5 || inner.right > r.right + 0.5))
      found.push((e.getAttribute('aria-label') || e.tagName) + ' at ' + inner.left + '..' + inner.right);
  }
}
return found;
"""

# Where each of the board's fields and the heading of its name stand: the
# heading's left and bottom, the field's left, right and top.
FIELD_HEADINGS = """
const dialog = document.querySelector('[role="dialog"]');
const field = (id) => dialog.querySelector('[data-control="' + id + '"]').getBoundingClientRect();
return [['Width', 1004], ['Height', 1005]].map(([name, id]) => {
  const heading = Array.from(dialog.querySelectorAll('.static')).find(
      (e) => e.textContent === name && e.getClientRects().length);
  const h = heading && heading.getBoundingClientRect(), f = field(id);
  return [name, h ? [h.left, h.bottom] : null, [f.left, f.right, f.top]];
});
"""


def emulate_phone(driver, width, height):
    driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
        'width': width, 'height': height, 'deviceScaleFactor': 2, 'mobile': True})
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled',
                           {'enabled': True, 'maxTouchPoints': 5})


def stop_emulating_phone(driver):
    driver.execute_cdp_cmd('Emulation.setTouchEmulationEnabled', {'enabled': False})
    driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


# One Chromium and one server for every test: each test opens a fresh page.
SHARED = zarnith_browser.SharedBrowser()
setUpModule = SHARED.start
tearDownModule = SHARED.stop


class PhoneTest(unittest.TestCase):
    measures = []

    @classmethod
    def tearDownClass(cls):
        # For whoever reads the log: what a phone shows.
        for line in cls.measures:
            print(line, file=sys.stderr)

    def setUp(self):
        self.page = SHARED.page()
        emulate_phone(self.page.driver, 375, 667)
        self.page.load()
        self.assertTrue(self.page.script('return matchMedia("(pointer: coarse)").matches'))

    def tearDown(self):
        self.page.close()
        stop_emulating_phone(SHARED.driver)

    # ---- taps ---------------------------------------------------------------
    def tap_at(self, x, y):
        for kind, points in (('touchStart', [{'x': x, 'y': y}]), ('touchEnd', [])):
            self.page.driver.execute_cdp_cmd('Input.dispatchTouchEvent',
                                             {'type': kind, 'touchPoints': points})

    def tap(self, element):
        box = self.page.script('const r = arguments[0].getBoundingClientRect();'
                               'return [r.left + r.width / 2, r.top + r.height / 2];', element)
        self.tap_at(*box)

    def find(self, selector):
        return self.page.wait_for(lambda: next(
            (e for e in self.page.driver.find_elements(By.CSS_SELECTOR, selector)
             if e.is_displayed()), None), selector)

    def open_menu(self, title):
        self.tap(self.find('#menubar > .menu-title[aria-label="%s"]' % title))

    def tap_command(self, title, command):
        self.open_menu(title)
        self.tap(self.find('#menubar [data-command="%d"]' % command))

    def canvas_box(self):
        return self.page.script('const r = document.getElementById("board").getBoundingClientRect();'
                                'return [r.left, r.top, r.width, r.height];')

    def tap_square(self, columns, rows, column, row):
        left, top, width, height = self.canvas_box()
        self.tap_at(left + (column + 0.5) * width / columns, top + (row + 0.5) * height / rows)

    def new_game_by_taps(self, width, height, player_two='human'):
        page = self.page
        self.tap_command('File', IDM_NEW_GAME)
        page.wait_for(page.dialog_open, 'the New Game dialog')
        self.tap(page.control(1002 if player_two == 'human' else 1003).find_element(By.XPATH, '..'))
        for identifier, value in ((1004, width), (1005, height)):
            field = page.control(identifier)
            self.tap(field)
            field.send_keys(Keys.CONTROL, 'a')
            field.send_keys(Keys.BACKSPACE, str(value))
        self.tap(page.control(OK))
        page.wait_for(lambda: not page.dialog_open(), 'the dialog to close')
        page.wait_for(lambda: page.board(width, height), 'the board')

    def small_targets(self, where):
        found = self.page.script(TARGETS)
        self.assertTrue(found, where)
        smallest = min(found, key=lambda t: min(t[1], t[2]))
        self.measures.append('%s: %d targets, the smallest %s %.0f x %.0f' %
                             (where, len(found), smallest[0], smallest[1], smallest[2]))
        return [t for t in found if t[1] < FINGER - 0.01 or t[2] < FINGER - 0.01]

    # ---- the tests ------------------------------------------------------------
    def test_every_target_takes_a_finger(self):
        page = self.page
        for title, opener in (('File', None), ('Game', 'Computer moves'), ('Game', 'Victory sound'),
                              ('Help', None)):
            self.open_menu(title)
            if opener:
                self.tap(self.find('#menubar .menu-item[aria-label="%s"]' % opener))
                self.find('#menubar .menu-item.open > .menu-list > .menu-item')
            self.assertEqual(self.small_targets('menu %s %s' % (title, opener or '')), [])
            self.open_menu(title)
        self.assertEqual(page.script('return document.querySelectorAll("#menubar .open").length'), 0)

        self.tap_command('File', IDM_NEW_GAME)
        page.wait_for(page.dialog_open, 'the New Game dialog')
        self.assertEqual(self.small_targets('New Game dialog'), [])
        # The rows keep the dialog's tab order.
        order = page.script('return Array.from(document.querySelectorAll(\'[role="dialog"] '
                            '[data-control]\')).filter((e) => e.matches("input, button"))'
                            '.map((e) => Number(e.dataset.control))')
        self.assertEqual(order, [1000, 1001, 1002, 1003, 1004, 1005, 1007, 1, 2])
        self.tap(page.control(2))
        page.wait_for(lambda: not page.dialog_open(), 'the dialog to close')

        for command in (IDM_HOW_TO_PLAY, IDM_EXIT):
            self.tap_command('Help' if command == IDM_HOW_TO_PLAY else 'File', command)
            page.wait_for_boxes(1)
            self.assertEqual(self.small_targets('box %d' % command), [])
            self.tap(self.find('[role="alertdialog"] button[data-result="%d"]' %
                               (OK if command == IDM_HOW_TO_PLAY else NO)))
            page.wait_for_boxes(0)

    def test_squares_are_square_and_taps_play(self):
        page = self.page
        # Before the first game the white client fills the space.
        client = page.script('const r = document.getElementById("client").getBoundingClientRect();'
                             'return [r.left, r.top, r.width, r.height];')
        self.assertEqual(self.canvas_box(), client)
        for columns, rows in ((6, 5), (5, 9), (15, 15)):
            self.new_game_by_taps(columns, rows)
            left, top, width, height = self.canvas_box()
            self.assertAlmostEqual(width / columns, height / rows, msg='%dx%d' % (columns, rows))
            pixels = page.script('const c = document.getElementById("board"); return [c.width, c.height]')
            self.assertEqual((pixels[0] % columns, pixels[1] % rows), (0, 0))
            # The largest that fits, centred.
            self.assertTrue(client[2] - width < columns or client[3] - height < rows)
            self.assertAlmostEqual(left - client[0], client[0] + client[2] - left - width, delta=1)
            self.assertAlmostEqual(top - client[1], client[1] + client[3] - top - height, delta=1)
            self.measures.append('board %dx%d at 375x667: squares %.1f x %.1f CSS px' %
                                 (columns, rows, width / columns, height / rows))

        # A tap is a click, and two quick ones do not zoom.
        self.new_game_by_taps(6, 5)
        self.tap_square(6, 5, 4, 1)
        page.wait_for(lambda: page.board(6, 5).split(' / ')[1] == '. . . . R1 .', 'the tapped move')
        self.tap_square(6, 5, 0, 3)
        page.wait_for(lambda: page.board(6, 5).split(' / ')[3] == 'B1 . . . . .', 'the second tap')
        self.assertEqual(page.script('return visualViewport.scale'), 1)
        self.assertEqual(page.script('return getComputedStyle(document.documentElement).touchAction'),
                         'manipulation')

    def test_the_board_fields_stand_under_their_headings(self):
        page = self.page
        for width, height in ((375, 667), (320, 568)):
            emulate_phone(page.driver, width, height)
            page.wait_for(lambda: page.script('return innerWidth') == width, 'the screen')
            self.tap_command('File', IDM_NEW_GAME)
            page.wait_for(page.dialog_open, 'the New Game dialog')
            for name, heading, (left, right, top) in page.script(FIELD_HEADINGS):
                self.assertIsNotNone(heading, '%s at %d' % (name, width))
                self.assertTrue(left - 1 <= heading[0] < right and 0 <= top - heading[1] <= 8,
                                '%s at %d: heading %s, field %s' % (name, width, heading,
                                                                   [left, right, top]))
            self.tap(page.control(2))
            page.wait_for(lambda: not page.dialog_open(), 'the dialog to close')

    def test_at_320_pixels_the_dialog_and_every_box_fit(self):
        page = self.page
        emulate_phone(page.driver, 320, 568)
        page.wait_for(lambda: page.script('return innerWidth') == 320, 'the narrow screen')
        boxes = {'How to play': ('Help', IDM_HOW_TO_PLAY), 'About': ('Help', IDM_ABOUT),
                 'Statistics': ('Game', IDM_STATISTICS), 'Exit': ('File', IDM_EXIT)}
        for name, (title, command) in boxes.items():
            self.tap_command(title, command)
            page.wait_for_boxes(1)
            self.assertEqual(page.script(OVERFLOW), [], name)
            self.tap(self.find('[role="alertdialog"] button[data-result="%d"]' %
                               (NO if command == IDM_EXIT else OK)))
            page.wait_for_boxes(0)

        self.tap_command('File', IDM_NEW_GAME)
        page.wait_for(page.dialog_open, 'the New Game dialog')
        self.assertEqual(page.script(OVERFLOW), [], 'New Game dialog')
        self.assertEqual(self.small_targets('New Game dialog at 320'), [])
        # A size it refuses: the warning over the dialog fits too.
        field = page.control(1004)
        self.tap(field)
        field.send_keys(Keys.CONTROL, 'a')
        field.send_keys(Keys.BACKSPACE, '99')
        self.tap(page.control(OK))
        page.wait_for_boxes(1)
        self.assertEqual(page.script(OVERFLOW), [], 'the warning over the dialog')


if __name__ == '__main__':
    SITE = sys.argv[1]
    SHARED.site = SITE
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
