"""The Zarnith page in headless Chromium, played with real mouse and keys.

    test_page.py SITE-FOLDER RESOURCE-SCRIPT

SITE-FOLDER is build/web/zarnith, RESOURCE-SCRIPT resources/zarnith.rc (the
menu and dialog the page must show). The tests share one Chromium, each on a
fresh page; the game timer ticks when a test says (the manual clock of
page_hooks.js) except in the tests that time the real one, and the tests
wait for the effects of what they do, never for a time.
"""

import os
import re
import sys
import unittest

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import zarnith_browser

# How late a browser timer may fire on a loaded machine, in milliseconds.
TIMER_SLACK = 300

SITE = None
RESOURCE_SCRIPT = None

IDM = {'exit': 40001, 'new': 40002, 'slow': 40006, 'medium': 40007, 'fast': 40008,
       'statistics': 40011, 'undo': 40012, 'how': 40013, 'internet': 40014,
       'sound_on': 40015, 'sound_off': 40016, 'replay': 40017, 'about': 40018}
OK, YES, NO = 1, 6, 7
EMPTY_6X5 = ' / '.join(['. . . . . .'] * 5)


def menu_of_resource_script(path):
    """The MENU of the resource script as (depth, text, identifier) lines."""
    text = open(path, encoding='latin-1').read()
    block = text[text.index(' MENU'):text.index('\nEND', text.index(' MENU'))]
    identifiers = {}
    # The menu's identifiers are in the header that every front end shares.
    shared = os.path.join(os.path.dirname(path), '..', 'ui', 'CommandIds.h')
    header = open(shared, encoding='latin-1').read()
    for name, value in re.findall(r'#define (IDM_\w+) (\d+)', header):
        identifiers[name] = int(value)
    entries, depth = [], -1
    for line in block.splitlines():
        line = line.strip()
        if line == 'BEGIN':
            depth += 1
        elif line == 'END':
            depth -= 1
        elif line.startswith('POPUP'):
            entries.append((depth, re.search(r'"(.*)"', line).group(1), None, False))
        elif line == 'MENUITEM SEPARATOR':
            entries.append((depth, '-', None, False))
        elif line.startswith('MENUITEM'):
            label = re.search(r'"(.*)"', line).group(1)
            name = re.search(r'(IDM_\w+)', line).group(1)
            entries.append((depth, label, identifiers[name], 'CHECKED' in line))
    return entries


def dialog_of_resource_script(path):
    """The caption and the CONTROLs of IDD_NEWGAME as (identifier, text, x,
    y, width, height), in dialog units."""
    with open(path, encoding='latin-1') as script:
        text = script.read()
    block = text[text.index('IDD_NEWGAME DIALOG'):]
    block = block[:block.index('\nEND')]
    identifiers = {'IDOK': 1, 'IDCANCEL': 2, 'IDC_STATIC': -1}
    shared = os.path.join(os.path.dirname(path), '..', 'ui', 'CommandIds.h')
    with open(shared, encoding='latin-1') as header:
        for name, value in re.findall(r'#define (IDC_\w+) (\d+)', header.read()):
            identifiers[name] = int(value)
    controls = []
    for label, name, x, y, width, height in re.findall(
            r'CONTROL\s+"((?:[^"]|"")*)"\s*,\s*(\w+)\s*,\s*"\w+"\s*,[^,]+,'
            r'\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)\s*,\s*(\d+)', block):
        controls.append([identifiers[name], label.replace('""', '"').replace('\\t', '\t'),
                         int(x), int(y), int(width), int(height)])
    return re.search(r'CAPTION "(.*)"', block).group(1), controls


# The dialog's controls in page order, placed in pixels of 1.75 a dialog unit.
DIALOG_OF_PAGE = """
const dialog = document.querySelector('[role="dialog"]');
const px = (value) => Number(value.replace('px', ''));
return [dialog.querySelector('.caption-text').textContent,
        Array.from(dialog.querySelector('.dialog-client').children).map((element) => {
          const control = element.dataset.control ? element : element.querySelector('[data-control]');
          return [Number(control.dataset.control), element.textContent, px(element.style.left),
                  px(element.style.top), px(element.style.width), px(element.style.height)];
        })];
"""

MENU_OF_PAGE = """
const entries = [];
function walk(list, depth) {
  for (const child of list.children) {
    if (child.classList.contains('menu-separator')) { entries.push([depth, '-', null, false]); continue; }
    const label = child.getAttribute('aria-label');
    const mnemonic = child.dataset.mnemonic;
    const at = mnemonic ? label.toLowerCase().indexOf(mnemonic) : -1;
    const text = at < 0 ? label : label.slice(0, at) + '&' + label.slice(at);
    const sub = child.querySelector(':scope > .menu-list');
    const command = child.dataset.command ? Number(child.dataset.command) : null;
    entries.push([depth, text, command, child.getAttribute('aria-checked') === 'true']);
    if (sub) walk(sub, depth + 1);
  }
}
walk(document.getElementById('menubar'), 0);
return entries;
"""


# One Chromium and one server for every test: each test opens a fresh page.
SHARED = zarnith_browser.SharedBrowser()
setUpModule = SHARED.start
tearDownModule = SHARED.stop


def empty_squares(board):
    """The (column, row) of every empty square of a decoded board."""
    return [(column, row) for row, line in enumerate(board.split(' / '))
            for column, square in enumerate(line.split()) if square == '.']


def pieces(board):
    """How many pieces a decoded board holds: one for each move made, since
    an explosion only moves pieces."""
    return sum(int(square[1:]) for square in board.replace('/', ' ').split() if square != '.')


# A menu command, a tick of the manual clock and a left click at client
# pixel (x, y), queued in this order in one turn of the page's script.
QUEUE_COMMAND_TICK_AND_CLICK = """
const [command, x, y] = arguments;
document.querySelector('#menubar [data-command="' + command + '"]').click();
window.zarnithClock.tick();
const canvas = document.getElementById('board');
const area = canvas.getBoundingClientRect();
canvas.dispatchEvent(new MouseEvent('mousedown', {
  bubbles: true, button: 0, clientX: area.left + x, clientY: area.top + y}));
"""

# count clicks on the top left square in one turn of the page's script, then
# Help > About. Measured in the page: from the end of the burst to the box;
# whether a timer set at the end of the burst ran before the box opened; the
# pictures presented and the browser's frames meanwhile.
BURST_OF_CLICKS = """
return (async (count) => {
  const canvas = document.getElementById('board');
  const area = canvas.getBoundingClientRect();
  let presents = 0, frames = 0, yielded = null, counting = true;
  const present = Module.zarnith.present;
  Module.zarnith.present = function () { ++presents; return present.apply(this, arguments); };
  const countFrames = () => { if (counting) { ++frames; requestAnimationFrame(countFrames); } };
  for (let i = 0; i < count; ++i)
    canvas.dispatchEvent(new MouseEvent('mousedown', {
      bubbles: true, button: 0, clientX: area.left + 5, clientY: area.top + 5}));
  const burstEnd = performance.now();
  requestAnimationFrame(countFrames);
  setTimeout(() => { yielded = performance.now(); }, 0);
  const opened = new Promise((resolve) => {
    const seen = new MutationObserver(() => {
      if (document.querySelector('[role="alertdialog"]')) { seen.disconnect(); resolve(performance.now()); }
    });
    seen.observe(document.body, {childList: true, subtree: true});
  });
  document.querySelector('#menubar [data-command="40018"]').click();
  const answered = await opened;
  counting = false;
  Module.zarnith.present = present;
  return {answered: answered - burstEnd, yielded: yielded !== null && yielded < answered,
          presents: presents, frames: frames};
})(arguments[0]);
"""


class PageTest(unittest.TestCase):
    """The game timer is the manual clock's (tick()) and the generator's
    seed is fixed, except where a test times the real timer."""

    def setUp(self):
        self.page = SHARED.page(clock='manual')

    def tearDown(self):
        self.page.close()

    def play(self, columns, rows, *squares):
        for column, row in squares:
            before = len(self.page.redraws())
            self.page.click_square(columns, rows, column, row)
            self.page.wait_for(lambda: len(self.page.redraws()) > before, 'the redraw of a move')

    # ---- start-up and menus ------------------------------------------------
    def test_start_up_shows_the_menu_of_the_resource_and_no_board(self):
        page = self.page
        self.assertEqual(page.driver.title, 'Zarnith')
        expected = [list(e) for e in menu_of_resource_script(RESOURCE_SCRIPT)]
        self.assertEqual(page.script(MENU_OF_PAGE), expected)
        # No board until the first New Game: clicks and ticks change nothing.
        page.click_board(50, 50)
        page.tick()
        self.assertEqual(page.redraws(), [])
        self.assertEqual(page.script('return document.getElementById("board").width'), 300)

    def test_speed_and_sound_commands_move_their_check_marks(self):
        page = self.page
        cases = [(('Game', 'Computer moves', 'Fast'), 'fast', ['slow', 'medium']),
                 (('Game', 'Computer moves', 'Slow'), 'slow', ['medium', 'fast']),
                 (('Game', 'Computer moves', 'Medium'), 'medium', ['slow', 'fast']),
                 (('Game', 'Victory sound', 'Off'), 'sound_off', ['sound_on']),
                 (('Game', 'Victory sound', 'On'), 'sound_on', ['sound_off'])]
        for path, checked, unchecked in cases:
            page.choose(*path)
            page.wait_for(lambda: page.checked(IDM[checked]), ' '.join(path))
            for name in unchecked:
                self.assertFalse(page.checked(IDM[name]), name)

    def test_keyboard_opens_menus_and_chooses_by_mnemonic(self):
        page = self.page
        page.alt('h')
        page.keys('a')
        box = page.wait_for_boxes(1)[0]
        self.assertEqual(box, {'caption': 'Zarnith', 'icon': '',
                               'text': 'Zarnith game\nWritten by the Zarnith developers\n',
                               'buttons': [['OK', OK]]})
        page.keys(Keys.ENTER)
        page.wait_for_boxes(0)
        # Esc closes an open menu without a command.
        page.alt('g')
        page.keys(Keys.ESCAPE)
        page.keys('s')
        page.settle()
        self.assertEqual(page.boxes(), [])
        page.alt('g')
        page.keys('c', 'f')
        page.wait_for(lambda: page.checked(IDM['fast']), 'Fast by keys')

    def test_fixed_boxes_have_the_windows_texts_captions_and_icons(self):
        page = self.page
        cases = [
            (('Help', 'How to play'), 'Game Help', 'information', None),
            (('Game', 'Statistics'), 'Statistics', 'information',
             'Player 1 wins:\t0\nPlayer 2 wins:\t0\n'),
            (('Game', 'Undo move'), 'Error', 'error',
             "Can't undo: no moves made, or replay is in progress"),
            (('File', 'Exit'), 'Zarnith', 'question', 'Are you sure you want to leave the game?'),
        ]
        for path, caption, icon, text in cases:
            page.choose(*path)
            box = page.wait_for_boxes(1)[0]
            self.assertEqual((box['caption'], box['icon']), (caption, icon), path)
            if text:
                self.assertEqual(box['text'], text)
            else:
                self.assertTrue(box['text'].startswith('Zarnith is a game of skill.'))
            # A box with OK alone closes from its close box too; a question
            # must be answered.
            close = page.driver.find_element(By.CSS_SELECTOR, '[role="alertdialog"] .window-close')
            if box['buttons'] == [['OK', OK]]:
                page.click_element(close)
            else:
                self.assertFalse(close.is_enabled())
                page.answer(NO)
            page.wait_for_boxes(0)

    # ---- the New Game dialog -------------------------------------------------
    def test_dialog_lays_out_the_controls_of_the_resource(self):
        page = self.page
        page.choose('File', 'New Game...')
        page.wait_for(page.dialog_open, 'the dialog')
        caption, controls = dialog_of_resource_script(RESOURCE_SCRIPT)
        pixels = [[c[0], c[1]] + [int(units * 1.75 + 0.5) for units in c[2:]] for c in controls]
        self.assertEqual(page.script(DIALOG_OF_PAGE), [caption, pixels])

    def test_dialog_defaults_validation_and_keys(self):
        page = self.page
        page.alt('f')
        page.keys('n')
        page.wait_for(page.dialog_open, 'the dialog')
        state = page.script("""
            const c = (id) => document.querySelector('[role="dialog"] [data-control="' + id + '"]');
            return [c(1000).checked, c(1001).checked, c(1002).checked, c(1003).checked,
                    c(1004).value, c(1005).value, c(1007).checked,
                    document.activeElement === c(1000),
                    document.querySelector('[role="dialog"] .caption-text').textContent];""")
        self.assertEqual(state, [True, False, False, True, '6', '5', True, True, 'New Game'])
        width, height = page.control(1004), page.control(1005)
        cases = [('1', '5', 'at least 2'), ('', '5', 'at least 2'), ('6', '1', 'at least 2'),
                 ('0', '99', 'at least 2'), ('99', '5', 'at most')]
        for width_text, height_text, warning in cases:
            for field, text in ((width, width_text), (height, height_text)):
                page.replace_text(field, text)
            field.send_keys(Keys.ENTER)
            box = page.wait_for_boxes(1)[0]
            self.assertEqual((box['caption'], box['icon']), ('Error', 'warning'))
            self.assertTrue(box['text'].startswith('Board must have width and height of ' + warning),
                            (width_text, height_text, box['text']))
            page.keys(Keys.ENTER)
            page.wait_for_boxes(0)
            self.assertTrue(page.dialog_open())
        # The bound named in the warning is accepted, one more is not.
        bound = int(re.search(r'at most (\d+)', box['text']).group(1))
        # Digits only, as typed.
        page.replace_text(width, 'a1b2')
        self.assertEqual(width.get_attribute('value'), '12')
        for field, text in ((width, str(bound)), (height, str(bound + 1))):
            page.replace_text(field, text)
        page.click_element(page.control(1))
        self.assertIn('at most %d' % bound, page.wait_for_boxes(1)[0]['text'])
        page.answer(OK)
        page.wait_for_boxes(0)
        # Esc is Cancel: no game starts, the size stays; the player kind that
        # the rejected OK stored stays stored.
        page.click_element(page.control(1001))
        page.click_element(page.control(1))
        page.wait_for_boxes(1)
        page.answer(OK)
        page.wait_for_boxes(0)
        page.keys(Keys.ESCAPE)
        page.wait_for(lambda: not page.dialog_open(), 'Cancel')
        self.assertEqual(page.redraws(), [])
        # Its close box is Cancel too.
        page.choose('File', 'New Game...')
        page.wait_for(page.dialog_open, 'the dialog')
        page.click_element(page.driver.find_element(By.CSS_SELECTOR, '[role="dialog"] .window-close'))
        page.wait_for(lambda: not page.dialog_open(), 'the close box')
        self.assertEqual(page.redraws(), [])
        page.alt('f')
        page.keys('n')
        page.wait_for(page.dialog_open, 'the dialog again')
        self.assertTrue(page.control(1001).is_selected())
        self.assertEqual(page.control(1004).get_attribute('value'), '6')
        # Enter in a field is OK: the new board is drawn.
        page.click_element(page.control(1000))
        page.control(1005).send_keys(Keys.ENTER)
        page.wait_for(lambda: page.board(6, 5) == EMPTY_6X5, 'the new board')

    def test_dialog_reads_full_width_digits_and_long_numbers_as_windows_does(self):
        # Pasted text is not filtered as typed text is: the one rule of both
        # editions reads it. Typing keeps the digits that the rule reads, in
        # either width, and nothing else.
        page = self.page
        cases = [('pasted', '\uff11\uff14', '3', None, '14', '3'),
                 ('pasted', '0' * 10000 + '7', '3', None, '7', '3'),
                 ('pasted', '\uff11\uff16', '5', 'at most', '', ''),
                 ('pasted', '\u0663', '5', 'at least 2', '', ''),
                 ('typed', '\uff11a\uff12\u0663', '1\uff10', None, '12', '10')]
        for how, width_text, height_text, warning, width, height in cases:
            page.choose('File', 'New Game...')
            page.wait_for(page.dialog_open, 'the dialog')
            if how == 'typed':
                for identifier, text in ((1004, width_text), (1005, height_text)):
                    page.replace_text(page.control(identifier), text)
                self.assertEqual([page.control(1004).get_attribute('value'),
                                  page.control(1005).get_attribute('value')],
                                 ['\uff11\uff12', '1\uff10'])
            else:
                page.script("""
                    const c = (id) => document.querySelector('[role="dialog"] [data-control="' + id + '"]');
                    c(1004).value = arguments[0];
                    c(1005).value = arguments[1];""", width_text, height_text)
            page.click_element(page.control(1))
            if warning:
                box = page.wait_for_boxes(1)[0]
                self.assertTrue(box['text'].startswith('Board must have width and height of ' + warning),
                                (width_text[:12], box['text']))
                page.answer(OK)
                page.wait_for_boxes(0)
                page.keys(Keys.ESCAPE)
                page.wait_for(lambda: not page.dialog_open(), 'Cancel')
                continue
            page.wait_for(lambda: not page.dialog_open(), 'the dialog to close')
            page.choose('File', 'New Game...')
            page.wait_for(page.dialog_open, 'the dialog again')
            self.assertEqual([page.control(1004).get_attribute('value'),
                              page.control(1005).get_attribute('value')], [width, height],
                             width_text[:12])
            page.keys(Keys.ESCAPE)
            page.wait_for(lambda: not page.dialog_open(), 'Cancel')

    # ---- play ----------------------------------------------------------------
    def test_two_humans_play_to_the_victory_box_and_statistics(self):
        page = self.page
        page.new_game(2, 2, 'human', 'human')
        self.play(2, 2, (0, 0), (1, 1), (0, 0))
        self.assertEqual(page.board(2, 2), '. R1 / R1 B1')
        page.click_square(2, 2, 1, 1)
        box = page.wait_for_boxes(1)[0]
        self.assertEqual(box, {'caption': 'Zarnith', 'icon': 'information',
                               'text': 'Player 2 is victorious!', 'buttons': [['OK', OK]]})
        self.assertEqual(page.board(2, 2), '. B2 / B2 .')
        page.answer(OK)
        page.wait_for_boxes(0)
        # A finished board takes no clicks.
        before = len(page.redraws())
        page.click_square(2, 2, 0, 0)
        page.settle()
        self.assertEqual(len(page.redraws()), before)
        page.choose('Game', 'Statistics')
        self.assertEqual(page.wait_for_boxes(1)[0]['text'], 'Player 1 wins:\t0\nPlayer 2 wins:\t1\n')

    def test_the_victory_box_waits_for_the_sound_to_end_unless_there_is_none(self):
        page = self.page
        # loser.wav (1.1 s) ends the game between two humans.
        cases = [('On', False, 1000, 5000), ('Off', False, 0, 500), ('On', True, 0, 500)]
        for sound, refused, least, most in cases:
            page.load()
            if refused:
                page.script("HTMLMediaElement.prototype.play = () => "
                            "Promise.reject(new DOMException('refused', 'NotAllowedError'));")
            page.choose('Game', 'Victory sound', sound)
            page.new_game(2, 2, 'human', 'human')
            self.play(2, 2, (0, 0), (1, 1), (0, 0))
            # Timed inside the page, from the click it received to the box
            # it opened, so the driver's own delays do not count.
            page.script("""
                window.zarnithClicked = window.zarnithBoxed = null;
                document.getElementById('client').addEventListener('mousedown',
                    () => { window.zarnithClicked = performance.now(); }, {capture: true, once: true});
                const seen = new MutationObserver(() => {
                    if (document.querySelector('[role=alertdialog]')) {
                        window.zarnithBoxed = performance.now();
                        seen.disconnect();
                    }
                });
                seen.observe(document.body, {childList: true, subtree: true});""")
            page.click_square(2, 2, 1, 1)
            page.wait_for_boxes(1)
            waited = page.script('return window.zarnithBoxed - window.zarnithClicked')
            self.assertGreaterEqual(waited, least, (sound, refused))
            self.assertLess(waited, most, (sound, refused))

    def test_undo_takes_back_one_move_between_humans_and_two_against_the_computer(self):
        page = self.page
        page.new_game(6, 5, 'human', 'human')
        self.play(6, 5, (0, 0), (5, 4), (2, 2))
        page.choose('Game', 'Undo move')
        page.wait_for(lambda: page.board(6, 5).split(' / ')[2] == '. . . . . .', 'one undo')
        self.assertEqual(page.board(6, 5), 'R1 . . . . . / . . . . . . / . . . . . . / '
                                           '. . . . . . / . . . . . B1')
        page.new_game(6, 5, 'human', 'computer')
        page.click_square(6, 5, 2, 2)
        page.tick()
        page.wait_for(lambda: 'B1' in page.board(6, 5), 'the computer reply')
        page.choose('Game', 'Undo move')
        page.wait_for(lambda: page.board(6, 5) == EMPTY_6X5, 'two placements taken back')

    def test_computer_replies_within_two_timer_periods(self):
        page = self.page
        page.load(clock='real')
        page.new_game(6, 5, 'human', 'computer')
        # Timed from the click as the page received it, not from when the
        # driver was asked to click: a loaded machine delays the latter.
        page.script("window.zarnithClicked = null; document.getElementById('client')"
                    ".addEventListener('mousedown', () => { window.zarnithClicked = performance.now(); },"
                    " {capture: true, once: true});")
        page.click_square(6, 5, 3, 2)
        page.wait_for(lambda: 'B1' in page.board(6, 5), 'the reply', timeout=5)
        replied = page.redraws()[-1]
        clicked = page.script('return window.zarnithClicked')
        self.assertLessEqual(replied - clicked, 2 * 1000 + TIMER_SLACK)

    def test_replay_shows_before_highlight_and_after_at_the_timer_pace(self):
        page = self.page
        page.load(clock='real')
        page.new_game(6, 5, 'human', 'human')
        self.play(6, 5, (1, 1), (4, 3))
        after = page.board(6, 5)
        page.script('window.zarnithStages = [];'
                    'const p = Module.zarnith.present;'
                    'Module.zarnith.present = function () { p.apply(this, arguments);'
                    ' window.zarnithStages.push(performance.now()); };')
        page.choose('Game', 'Replay move')
        stages = []
        page.wait_for(lambda: (stages.append(page.board(6, 5)) or page.board(6, 5) == after)
                      and len(set(stages)) >= 3, 'the three stages', timeout=6)
        seen = [s for i, s in enumerate(stages) if i == 0 or s != stages[i - 1]]
        before = after.replace('B1', '.')
        highlight = before.split(' / ')
        highlight[3] = '. . . . X1 .'
        self.assertEqual(seen[-3:], [before, ' / '.join(highlight), after])
        times = page.script('return window.zarnithStages')
        # Drawn when the command runs, the highlight at the second tick (more
        # than one and at most two periods later), the result one period
        # after that.
        self.assertEqual(len(times), 3)
        self.assertGreater(times[1] - times[0], 1000 - TIMER_SLACK)
        self.assertLessEqual(times[1] - times[0], 2000 + TIMER_SLACK)
        self.assertAlmostEqual(times[2] - times[1], 1000, delta=TIMER_SLACK)

    def test_two_computers_play_on_under_open_windows_and_the_victory_box_opens_on_top(self):
        page = self.page
        page.choose('Game', 'Computer moves', 'Fast')
        # The manual clock holds the game until the boxes are open; then it
        # ticks until the game is won (random games on 5 by 5 last 30 to 55
        # moves).
        page.new_game(5, 5, 'computer', 'computer', smart=False)
        page.tick(3)
        # The dialog, and over it the warning of a rejected size.
        page.choose('File', 'New Game...')
        page.wait_for(page.dialog_open, 'the dialog')
        width = page.control(1004)
        page.replace_text(width, '1' + Keys.ENTER)
        page.wait_for_boxes(1)
        drawn = len(page.redraws())
        self.assertGreater(page.tick_until('document.querySelectorAll(\'[role="alertdialog"]\')'
                                           '.length === 2', 200), 0)
        boxes = page.wait_for_boxes(2)
        self.assertGreater(len(page.redraws()), drawn + 2)
        self.assertEqual(boxes[0]['icon'], 'warning')
        self.assertRegex(boxes[1]['text'], r'^Player [12] is victorious!$')
        # Clicks on the board and the menu do nothing under the boxes.
        picture = page.board(5, 5)
        page.click_square(5, 5, 1, 1)
        page.alt('f')
        page.settle()
        self.assertEqual(page.board(5, 5), picture)
        self.assertEqual(len(page.boxes()), 2)
        page.answer(OK)
        page.wait_for_boxes(1)
        page.answer(OK)
        page.wait_for_boxes(0)
        page.keys(Keys.ESCAPE)
        page.wait_for(lambda: not page.dialog_open(), 'Cancel')
        page.tick(3)
        self.assertEqual(page.board(5, 5), picture)

    def test_a_click_queued_with_the_command_that_opens_a_box_does_nothing_while_ticks_go_on(self):
        page = self.page
        page.script('window.open = () => null;')  # so that Internet help shows its box
        page.new_game(6, 5, 'human', 'computer', smart=False)
        for command in ('about', 'statistics', 'how', 'internet', 'exit', 'new'):
            with self.subTest(command=command):
                # As many pieces as moves: an odd count is the computer's turn.
                if pieces(page.board(6, 5)) % 2:
                    page.tick()
                page.click_square(6, 5, *empty_squares(page.board(6, 5))[0])
                page.settle()
                placed = pieces(page.board(6, 5))
                # In one turn of the page's script, before the game has taken
                # any of them: the command, a tick (the computer's move, which
                # goes on under the box) and a click on an empty square (a
                # move of the human's, refused under the box).
                column, row = empty_squares(page.board(6, 5))[-1]
                width, height = page.client_size()
                page.script(QUEUE_COMMAND_TICK_AND_CLICK, IDM[command],
                            column * (width // 6) + 3, row * (height // 5) + 3)
                page.settle()
                try:
                    self.assertTrue(page.boxes() or page.dialog_open())
                    self.assertEqual(pieces(page.board(6, 5)), placed + 1)
                finally:
                    # No or OK, and Esc for the dialog.
                    while page.boxes() or page.dialog_open():
                        if page.boxes():
                            page.answer(page.boxes()[-1]['buttons'][-1][1])
                        else:
                            page.keys(Keys.ESCAPE)
                        page.settle()
                self.assertEqual(pieces(page.board(6, 5)), placed + 1)

    def test_a_burst_of_clicks_leaves_the_page_answering_at_once(self):
        page = self.page
        page.new_game(6, 5, 'human', 'human')
        # The first click places a piece, the others are the second player's
        # on it, refused: each asks for the board to be drawn again.
        result = page.script(BURST_OF_CLICKS, 10000)
        # The About box asked for after the burst opens once the game has
        # taken every click: within 100 ms here, and well within a second
        # on a loaded machine (drawing each click took 24 s).
        self.assertLess(result['answered'], 1000, result)
        # The browser had turns meanwhile, and the board was drawn at most
        # once a frame.
        self.assertTrue(result['yielded'], result)
        self.assertLessEqual(result['presents'], result['frames'] + 1, result)
        page.answer(OK)
        page.wait_for_boxes(0)
        self.assertEqual(page.board(6, 5), 'R1' + EMPTY_6X5[1:])

    def test_internet_help_opens_a_tab_or_says_the_browser_cannot(self):
        page = self.page
        tabs = len(page.driver.window_handles)
        page.choose('Help', 'Internet help')
        page.wait_for(lambda: len(page.driver.window_handles) == tabs + 1, 'the new tab')
        page.driver.switch_to.window(page.driver.window_handles[-1])
        page.wait_for(lambda: page.driver.current_url.endswith('/zarnith-rules.pdf'), 'the PDF')
        page.driver.switch_to.window(page.driver.window_handles[0])
        # A blocked pop-up: window.open gives nothing.
        page.script('window.open = () => null;')
        page.choose('Help', 'Internet help')
        box = page.wait_for_boxes(1)[0]
        self.assertEqual((box['text'], box['caption'], box['icon']),
                         ("Can't launch web browser", 'Game Help', 'error'))

    def test_exit_asks_and_yes_ends_the_game_with_a_way_back(self):
        page = self.page
        page.new_game(6, 5, 'human', 'human')
        page.choose('File', 'Exit')
        self.assertEqual(page.wait_for_boxes(1)[0]['buttons'], [['Yes', YES], ['No', NO]])
        page.answer(NO)
        page.wait_for_boxes(0)
        self.play(6, 5, (0, 0))
        page.choose('File', 'Exit')
        page.wait_for_boxes(1)
        page.answer(YES)
        ended = page.wait_for(lambda: page.driver.find_elements(By.ID, 'ended'), 'the end')
        self.assertIn('The game has ended.', ended[0].text)
        self.assertEqual(page.driver.find_elements(By.ID, 'board'), [])
        page.click_element(ended[0].find_element(By.TAG_NAME, 'button'))
        page.wait_for(lambda: page.script(
            'return !!(window.Module && Module.zarnith && Module.zarnith.ready && '
            'document.getElementById("menubar"))'), 'the game to start again')


class DenseScreenTest(unittest.TestCase):
    """At two device pixels per CSS pixel: the board is drawn at the CSS
    size and every pixel becomes a plain 2 by 2 block; clicks map alike."""

    def test_board_is_enlarged_by_whole_pixels_and_clicks_hit_their_squares(self):
        SHARED.driver.execute_cdp_cmd('Emulation.setDeviceMetricsOverride', {
            'width': 0, 'height': 0, 'deviceScaleFactor': 2, 'mobile': False})
        page = SHARED.page(clock='manual')
        try:
            self.assertEqual(page.script('return window.devicePixelRatio'), 2)
            page.new_game(6, 5, 'human', 'human')
            width, height = page.client_size()
            self.assertEqual(page.script('return [document.getElementById("board").width, '
                                         'document.getElementById("board").height]'),
                             [2 * width, 2 * height])
            for column, row in ((5, 4), (0, 0), (3, 2)):
                before = len(page.redraws())
                page.click_square(6, 5, column, row)
                page.wait_for(lambda: len(page.redraws()) > before, 'the move')
            self.assertEqual(page.board(6, 5), 'B1 . . . . . / . . . . . . / . . . R1 . . / '
                                               '. . . . . . / . . . . . R1')
            uneven = page.script("""
                const c = document.getElementById('board');
                const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
                let uneven = 0;
                for (let y = 0; y < c.height; y += 2)
                  for (let x = 0; x < c.width; x += 2)
                    for (const [dx, dy] of [[1, 0], [0, 1], [1, 1]])
                      for (let k = 0; k < 3; ++k)
                        if (d[4 * (y * c.width + x) + k] != d[4 * ((y + dy) * c.width + x + dx) + k]) ++uneven;
                return uneven;""")
            self.assertEqual(uneven, 0)
        finally:
            page.close()
            SHARED.driver.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


# A browser without WebAssembly SIMD, as the page meets it: every module
# of SIMD code fails to compile, and the validator says so.
NO_SIMD = """
(() => {
  const refuse = () => Promise.reject(new WebAssembly.CompileError('no SIMD in this browser'));
  WebAssembly.validate = () => false;
  WebAssembly.compile = refuse;
  WebAssembly.instantiate = refuse;
  WebAssembly.compileStreaming = refuse;
  WebAssembly.instantiateStreaming = refuse;
})();
"""


class StartUpFailureTest(unittest.TestCase):
    def test_a_browser_that_cannot_run_the_game_says_so(self):
        # The page must say why there is no game, not stay blank.
        server = zarnith_browser.SiteServer(SITE)
        driver = SHARED.driver
        script = driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                        {'source': NO_SIMD})['identifier']
        try:
            driver.get(server.address + 'index.html')
            notice = zarnith_browser.wait_for(lambda: driver.execute_script(
                'const n = document.querySelector(\'#ended[role="alert"]\');'
                'return n && n.textContent;'), 'the notice')
            self.assertIn('cannot start in this browser', notice)
            self.assertEqual(
                driver.execute_script('return !!document.getElementById("menubar")'), False)
        finally:
            driver.execute_cdp_cmd('Page.removeScriptToEvaluateOnNewDocument',
                                   {'identifier': script})
            server.close()


if __name__ == '__main__':
    SITE, RESOURCE_SCRIPT = sys.argv[1], sys.argv[2]
    SHARED.site = SITE
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
