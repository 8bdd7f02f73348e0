"""The Zarnith page where things go wrong, in headless Chromium: its code
does not load, the game has ended, the client has no height; and two
places where the page must do as Windows does (Tab into an edit field, a
menu letter that two items share).

    test_failure_pages.py SITE-FOLDER
"""

import os
import shutil
import sys
import tempfile
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import zarnith_browser

SITE = None

IDM_SOUND_ON, IDM_SOUND_OFF = 40015, 40016
YES = 6

# Uncaught errors of the page, kept from the moment this runs.
RECORD_ERRORS = """
window.pageErrors = [];
window.addEventListener('error', (event) => window.pageErrors.push(String(event.message)));
window.addEventListener('unhandledrejection', (event) => window.pageErrors.push(String(event.reason)));
"""

NOTICE = """
const n = document.querySelector('#ended[role="alert"]');
return n && [n.querySelector('p').textContent, n.querySelector('button').textContent,
             document.activeElement === n.querySelector('button'),
             !!document.getElementById('menubar')];
"""


# One Chromium and one server for every test: each test opens a fresh page.
WINDOW = (640, 560)
SHARED = zarnith_browser.SharedBrowser(WINDOW)
setUpModule = SHARED.start
tearDownModule = SHARED.stop


class CodeFailsToLoadTest(unittest.TestCase):
    """The code missing or damaged: a notice with a way to start again,
    never a blank page."""

    def test_a_missing_or_damaged_code_file_gives_a_notice(self):
        cases = [('zarnith.wasm', None), ('zarnith.wasm', b'\0asm\1\0\0\0 not a module'),
                 ('zarnith.js', None)]
        driver = SHARED.driver
        for name, content in cases:
            with self.subTest(file=name, damaged=content is not None), \
                    tempfile.TemporaryDirectory() as folder:
                site = os.path.join(folder, 'site')
                shutil.copytree(SITE, site)
                os.remove(os.path.join(site, name))
                if content is not None:
                    with open(os.path.join(site, name), 'wb') as damaged:
                        damaged.write(content)
                server = zarnith_browser.SiteServer(site)
                try:
                    driver.get(server.address + 'index.html')
                    notice = zarnith_browser.wait_for(
                        lambda: driver.execute_script(NOTICE), 'the notice')
                    self.assertEqual(notice, [
                        'Zarnith could not load its code. Check the connection and start again.',
                        'Start again', True, False])
                    # Start again loads the page afresh.
                    driver.execute_script('window.before = true')
                    driver.find_element(By.CSS_SELECTOR, '#ended button').click()
                    zarnith_browser.wait_for(lambda: driver.execute_script(
                        'return !window.before && !!document.querySelector("#ended")'),
                        'the page loaded again')
                finally:
                    server.close()


class FailurePagesTest(unittest.TestCase):
    def setUp(self):
        self.page = SHARED.page()
        self.page.script(RECORD_ERRORS)

    def tearDown(self):
        # The next page has the window and the screen as they were.
        self.page.close()
        SHARED.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})
        SHARED.driver.set_window_size(*WINDOW)

    def errors(self):
        return self.page.script('return window.pageErrors')

    def test_after_exit_input_raises_no_error(self):
        page = self.page
        page.new_game(6, 5, 'human', 'human')
        page.choose('File', 'Exit')
        page.wait_for_boxes(1)
        page.answer(YES)
        page.wait_for(lambda: page.script('return !!document.getElementById("ended")'), 'the end')
        # A click beside the button, keys, a menu's letter and a new size.
        page.click_element(page.driver.find_element(By.CSS_SELECTOR, '#ended p'))
        page.keys('a', Keys.ARROW_DOWN)
        page.alt('f')
        page.driver.set_window_size(500, 400)
        page.wait_for(lambda: page.script('return innerWidth') < 600, 'the new size')
        # What the page did with that input has reached it once a frame has
        # been drawn after it.
        page.script('return new Promise((done) => requestAnimationFrame(() => setTimeout(done, 0)))')
        self.assertEqual(self.errors(), [])

    def test_a_client_of_no_height_draws_nothing_and_recovers(self):
        page = self.page
        page.new_game(6, 5, 'human', 'human')
        page.click_square(6, 5, 2, 1)
        page.wait_for(lambda: page.board(6, 5).split(' / ')[1] == '. . R1 . . .', 'the move')
        for height, drawn in ((30, False), (400, True)):
            redraws = len(page.redraws())
            page.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
                'width': 640, 'height': height, 'deviceScaleFactor': 1, 'mobile': False})
            page.wait_for(lambda: len(page.redraws()) > redraws, 'a redraw at height %d' % height)
            shown = page.script('const c = document.getElementById("board");'
                                'return !c.hidden && c.getBoundingClientRect().height > 0')
            self.assertEqual(shown, drawn, 'height %d' % height)
        self.assertEqual(page.board(6, 5).split(' / ')[1], '. . R1 . . .')
        self.assertEqual(self.errors(), [])
        self.assertFalse(page.script('return !!document.getElementById("ended")'))

    def test_tab_into_an_edit_field_selects_its_number(self):
        page = self.page
        page.choose('File', 'New Game...')
        page.wait_for(page.dialog_open, 'the New Game dialog')
        for control, typed in ((1004, '4'), (1005, '3')):
            for _ in range(8):
                if page.script('return document.activeElement.dataset.control') == str(control):
                    break
                page.keys(Keys.TAB)
            page.keys(typed)
            self.assertEqual(page.control(control).get_attribute('value'), typed)
        page.keys(Keys.ENTER)
        page.wait_for(lambda: not page.dialog_open(), 'the dialog to close')
        self.assertEqual(page.board(4, 3), '. . . . / . . . . / . . . .')
        self.assertEqual(page.client_size()[0] % 4, 0)

    def test_a_menu_letter_two_items_share_moves_between_them(self):
        page = self.page
        active = ('return Array.from(document.querySelectorAll("#menubar .menu-item.active"))'
                  '.map((i) => i.getAttribute("aria-label"))')
        page.alt('g')
        page.keys('v')
        page.wait_for(lambda: page.script(active) == ['Victory sound', 'On'], 'the sound submenu')
        for expected in ('Off', 'On', 'Off'):
            page.keys('o')
            self.assertEqual(page.script(active), ['Victory sound', expected])
        # Moving chose nothing; Enter chooses the highlighted item.
        self.assertTrue(page.checked(IDM_SOUND_ON))
        page.keys(Keys.ENTER)
        page.wait_for(lambda: page.checked(IDM_SOUND_OFF), 'Off chosen')
        self.assertFalse(page.checked(IDM_SOUND_ON))


if __name__ == '__main__':
    SITE = sys.argv[1]
    SHARED.site = SITE
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
