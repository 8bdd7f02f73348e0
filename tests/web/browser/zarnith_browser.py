"""Drives the Zarnith page in headless Chromium with real input.

Serves a folder over HTTP on localhost, starts Debian's Chromium through
ChromeDriver (found on PATH, or through CHROMIUM and CHROMEDRIVER), and
offers what the tests need: menu commands chosen with the mouse or the
keyboard, the open boxes as they are on the page, the board read back from
the canvas, and for a page opened with the manual clock (page_hooks.js) the
game timer's ticks and a fixed seed of the computer's generator. Tests wait
for effects (settle(), wait_for), never for a time.
"""

import functools
import http.server
import os
import shutil
import socketserver
import sys
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript'}

    def log_message(self, *args):
        pass


class QuietServer(socketserver.ThreadingTCPServer):
    def handle_error(self, request, client_address):
        # A browser drops a download when its page goes (a reload, the next
        # test's page): nothing to report.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class SiteServer:
    """The folder on http://127.0.0.1:PORT/ for as long as it lives."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.httpd = QuietServer(('127.0.0.1', 0), handler)
        self.httpd.daemon_threads = True
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.address = 'http://127.0.0.1:%d/' % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def find_program(setting, names):
    if os.environ.get(setting):
        return os.environ[setting]
    for name in names:
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError('none of %s on PATH; set %s' % (', '.join(names), setting))


class SharedBrowser:
    """One server of the site and one Chromium for a whole test program; each
    test opens a fresh page on them (a new Page starts with no stored game).
    A test program sets setUpModule = SHARED.start and tearDownModule =
    SHARED.stop, and the site folder from its command line before the tests
    run."""

    def __init__(self, window=(640, 560)):
        self.site = None
        self.window = window
        self.server = None
        self.driver = None

    def start(self):
        self.server = SiteServer(self.site)
        self.driver = start_chromium(*self.window)

    def page(self, **options):
        """A fresh page of the site in the shared Chromium."""
        return Page(self.server.address, driver=self.driver, **options)

    def stop(self):
        if self.driver:
            self.driver.quit()
        if self.server:
            self.server.close()


def start_chromium(width=640, height=560, scale=None, extra=()):
    options = Options()
    options.binary_location = find_program('CHROMIUM', ['chromium', 'chromium-browser'])
    # No background connections: a test machine may have no network.
    for flag in ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run',
                 '--disable-background-networking', '--disable-component-update',
                 '--disable-sync', '--disable-extensions', '--mute-audio',
                 # Small /dev/shm in containers would crash the renderer.
                 '--disable-dev-shm-usage',
                 '--autoplay-policy=no-user-gesture-required',
                 '--window-size=%d,%d' % (width, height)]:
        options.add_argument(flag)
    if scale:
        options.add_argument('--force-device-scale-factor=%s' % scale)
    # Chromium refuses to start as root with its sandbox on.
    if hasattr(os, 'geteuid') and os.geteuid() == 0:
        options.add_argument('--no-sandbox')
    for flag in extra:
        options.add_argument(flag)
    options.set_capability('goog:loggingPrefs', {'browser': 'ALL'})
    service = Service(find_program('CHROMEDRIVER', ['chromedriver']))
    return webdriver.Chrome(service=service, options=options)


# Reads the board off the canvas: for each square, the quarters that show a
# piece image and which one (by its body colour). Copies overlap by two
# pixels, so each quarter is looked at where no later copy covers it.
DECODE_BOARD = """
const [columns, rows] = arguments;
const canvas = document.getElementById('board');
if (!canvas || !canvas.width) return null;
const context = canvas.getContext('2d');
const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
const width = canvas.width, height = canvas.height;
const sw = Math.floor(width / columns), sh = Math.floor(height / rows);
const pw = Math.floor(sw / 2), ph = Math.floor(sh / 2);
const colour = (x, y) => { const i = 4 * (y * width + x); return (data[i] << 16) | (data[i + 1] << 8) | data[i + 2]; };
const names = {0xFF0000: 'R', 0x0000FF: 'B', 0x008080: 'X'};
const squares = [];
for (let y = 0; y < rows; ++y) {
  const row = [];
  for (let x = 0; x < columns; ++x) {
    const left = x * sw, top = y * sh;
    const quarters = [[left + 1, top + 1, left + pw - 1, top + ph - 1],
                      [left + pw + 1, top + 1, left + 2 * pw - 1, top + ph - 1],
                      [left + 1, top + ph + 1, left + pw - 1, top + 2 * ph - 1],
                      [left + pw + 1, top + ph + 1, left + 2 * pw - 1, top + 2 * ph - 1]];
    // A blue or teal body wins over the red of the sparks that every image has.
    let count = 0, owner = '';
    for (const [x0, y0, x1, y1] of quarters) {
      let seen = '';
      for (let py = y0; py < y1; ++py)
        for (let px = x0; px < x1; ++px) {
          const name = names[colour(px, py)];
          if (name && (!seen || 'RBX'.indexOf(name) > 'RBX'.indexOf(seen))) seen = name;
        }
      if (seen) { count += 1; owner = seen; }
    }
    row.push(count ? owner + count : '.');
  }
  squares.push(row.join(' '));
}
return squares.join(' / ');
"""


# The item of that label in a menu's open list, once it shows.
SHOWN_MENU_ITEM = """
const [parent, label] = arguments;
return Array.from(parent.querySelectorAll(':scope > .menu-list > .menu-item')).find(
    (item) => item.getAttribute('aria-label') === label && item.getClientRects().length > 0) || null;
"""


def wait_for(condition, what, timeout=10.0):
    """condition's first true value, asked every 20 ms for up to timeout
    seconds."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError('timed out waiting for ' + what)
        time.sleep(0.02)


with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'page_hooks.js'),
          encoding='utf-8') as hooks:
    PAGE_HOOKS = hooks.read()


class Page:
    """One Zarnith page, in a Chromium of its own or in one that several
    pages take in turn (driver)."""

    def __init__(self, address, driver=None, clock='real', seed=1, **chromium):
        self.own_driver = driver is None
        self.driver = driver or start_chromium(**chromium)
        # The hooks wait in the browser for every page it opens; only a page
        # opened with ?clock=manual uses them (page_hooks.js).
        if not getattr(self.driver, 'zarnith_hooks', False):
            self.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                        {'source': PAGE_HOOKS})
            self.driver.zarnith_hooks = True
        self.address = address
        self.clock, self.seed = clock, seed
        # A new page starts with no stored game: the page keeps its game in
        # the origin's storage, which a browser shared by several pages
        # would otherwise hand from one to the next.
        origin = '/'.join(address.split('/')[:3])
        self.driver.execute_cdp_cmd('Storage.clearDataForOrigin',
                                    {'origin': origin, 'storageTypes': 'local_storage'})
        self.load()

    def load(self, clock=None, seed=None):
        """A fresh page, on the clock and seed given or else those the page
        was opened with. With the manual clock the game timer ticks only on
        tick() and the generator's seed is seed; with the real one the timer
        ticks as on the site."""
        clock = clock or self.clock
        seed = seed or self.seed
        self.manual_clock = clock == 'manual'
        query = '?clock=manual&seed=%d' % seed if self.manual_clock else ''
        self.driver.get(self.address + 'index.html' + query)
        self.wait_for(lambda: self.script('return !!(window.Module && Module.zarnith.ready)'),
                      'the page to start')
        self.script("""
            window.zarnithRecord = [];
            const present = Module.zarnith.present;
            Module.zarnith.present = function () {
              present.apply(this, arguments);
              window.zarnithRecord.push(performance.now());
            };""")

    def close(self):
        if self.own_driver:
            self.driver.quit()
            return
        # Tabs the page opened go; the browser stays for the next page.
        for handle in self.driver.window_handles[1:]:
            self.driver.switch_to.window(handle)
            self.driver.close()
        self.driver.switch_to.window(self.driver.window_handles[0])

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def wait_for(self, condition, what, timeout=10.0):
        return wait_for(condition, what, timeout)

    def now(self):
        return self.script('return performance.now()')

    def settle(self):
        """Returns once the game has taken everything the page queued and
        waits for input with nothing left to draw: what was done has had
        its effect, or has none."""
        self.script('return Module.zarnith.whenIdle().then(() => true)')

    def tick_until(self, condition, most):
        """Ticks (settled) until the JavaScript expression condition holds;
        how many it took, or 0 when most did not do."""
        assert self.manual_clock, 'ticks are posted on a page with the manual clock only'
        return self.script("""
            return (async (most) => {
              for (let i = 1; i <= most; ++i) {
                window.zarnithClock.tick();
                await Module.zarnith.whenIdle();
                if (%s) return i;
              }
              return 0;
            })(arguments[0]);""" % condition, most)

    def tick(self, count=1):
        """count periods of the game timer (manual clock), each settled."""
        self.tick_until('false', count)

    # ---- input ------------------------------------------------------------
    def actions(self):
        # The pointer jumps: the 250 ms that a move takes by default only
        # slow the tests down.
        return ActionChains(self.driver, duration=0)

    def keys(self, *keys):
        self.actions().send_keys(*keys).perform()

    def alt(self, letter):
        self.actions().key_down(Keys.ALT).send_keys(letter).key_up(Keys.ALT).perform()

    def click_element(self, element):
        self.actions().move_to_element(element).click().perform()

    def replace_text(self, field, text):
        """Clicks into an edit field, selects all its text and types text
        over it."""
        self.actions().click(field).key_down(Keys.CONTROL).send_keys('a').key_up(Keys.CONTROL) \
            .send_keys(Keys.BACKSPACE, text).perform()

    def menu_item(self, command):
        return self.driver.find_element(By.CSS_SELECTOR, '#menubar [data-command="%d"]' % command)

    def choose(self, *path):
        """Chooses a menu item with the mouse: menu title, submenu, item."""
        element = self.script(
            'return Array.from(document.querySelectorAll("#menubar > .menu-title"))'
            '.find((t) => t.getAttribute("aria-label") === arguments[0])', path[0])
        self.actions().move_to_element(element).click().perform()
        for label in path[1:]:
            # Looked for in the page in one call: the driver's own look at
            # each item costs it a round trip or two.
            element = self.wait_for(lambda parent=element: self.script(SHOWN_MENU_ITEM, parent, label),
                                    'menu item ' + label)
            self.actions().move_to_element(element).click().perform()

    def click_board(self, x, y):
        """A left click at client pixel (x, y) of the board."""
        canvas = self.driver.find_element(By.ID, 'board')
        size = canvas.size
        self.actions().move_to_element_with_offset(
            canvas, x - size['width'] // 2, y - size['height'] // 2).click().perform()

    def client_size(self):
        """The board's client area in picture pixels: the canvas, less the
        enlargement by whole device pixels."""
        return self.script('const c = document.getElementById("board");'
                           'const scale = Module.zarnith.clientSize()[2];'
                           'return [Math.floor(c.width / scale), Math.floor(c.height / scale)];')

    def click_square(self, columns, rows, column, row):
        width, height = self.client_size()
        sw, sh = width // columns, height // rows
        self.click_board(column * sw + sw // 2, row * sh + sh // 2)

    # ---- what the page shows ----------------------------------------------
    def boxes(self):
        """The open message boxes, bottom first: caption, text, icon, buttons."""
        return self.script("""
            return Array.from(document.querySelectorAll('[role="alertdialog"]')).map((box) => ({
              caption: box.querySelector('.caption-text').textContent,
              text: box.querySelector('.message-text').textContent,
              icon: box.dataset.icon || '',
              buttons: Array.from(box.querySelectorAll('.message-buttons button')).map(
                  (b) => [b.getAttribute('aria-label'), Number(b.dataset.result)]),
            }));""")

    def wait_for_boxes(self, count, timeout=10.0):
        found = self.wait_for(lambda: (lambda b: (b,) if len(b) == count else None)(self.boxes()),
                              '%d open boxes' % count, timeout)
        return found[0]

    def answer(self, result):
        """Presses the button of the topmost box with that result."""
        buttons = self.driver.find_elements(By.CSS_SELECTOR, '[role="alertdialog"] button')
        self.click_element([b for b in buttons if b.get_attribute('data-result') == str(result)][-1])

    def dialog_open(self):
        return self.script('return !!document.querySelector(\'[role="dialog"]\')')

    def control(self, identifier):
        return self.driver.find_element(
            By.CSS_SELECTOR, '[role="dialog"] [data-control="%d"]' % identifier)

    def board(self, columns, rows):
        return self.script(DECODE_BOARD, columns, rows)

    def redraws(self):
        return self.script('return window.zarnithRecord.slice()')

    def checked(self, command):
        return self.menu_item(command).get_attribute('aria-checked') == 'true'

    def new_game(self, width=6, height=5, player_one='human', player_two='computer',
                 smart=True):
        """File > New Game... with these settings, OK pressed."""
        self.choose('File', 'New Game...')
        self.wait_for(self.dialog_open, 'the New Game dialog')
        radios = {('one', 'human'): 1000, ('one', 'computer'): 1001,
                  ('two', 'human'): 1002, ('two', 'computer'): 1003}
        self.click_element(self.control(radios[('one', player_one)]))
        self.click_element(self.control(radios[('two', player_two)]))
        for identifier, value in ((1004, width), (1005, height)):
            self.replace_text(self.control(identifier), str(value))
        smart_box = self.control(1007)
        if smart_box.is_selected() != smart:
            self.click_element(smart_box)
        self.click_element(self.control(1))
        self.wait_for(lambda: not self.dialog_open(), 'the dialog to close')
