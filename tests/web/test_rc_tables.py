"""The generator of the page's menu and dialog tables, on the game's resource
script and on planted changes of it.

    test_rc_tables.py

A changed text, position or check mark in the script must change the tables
that the page is built from, and nothing else; what the generator does not
read must stop it with the line, not be left out.
"""

import os
import sys
import unittest

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..'))
sys.path.insert(0, os.path.join(ROOT, 'tools', 'rc'))
import rc_tables  # noqa: E402

with open(os.path.join(ROOT, 'resources', 'zarnith.rc'), encoding=rc_tables.SCRIPT_ENCODING) as f:
    SCRIPT = f.read()


def tables(script):
    menus, dialogs = rc_tables.read_resources(script)
    return menus['IDR_MAINMENU'], dialogs['IDD_NEWGAME']


def planted(old, new):
    assert SCRIPT.count(old) == 1, old
    return SCRIPT.replace(old, new)


class PlantedChangesTest(unittest.TestCase):
    def test_each_planted_change_shows_in_its_table_and_nowhere_else(self):
        menu, dialog = tables(SCRIPT)
        cases = [
            ('"&Undo move"', '"&Take back"', 'menu', 4, ('item', '&Take back', 'IDM_UNDO', False)),
            ('"&Fast", IDM_SPEED_FAST', '"&Quick", IDM_SPEED_FAST', 'menu', 11,
             ('check-item', '&Quick', 'IDM_SPEED_FAST', False)),
            ('POPUP "&Help"', 'POPUP "&Assistance"', 'menu', 17, ('menu', '&Assistance', None, False)),
            ('"&Slow", IDM_SPEED_SLOW', '"&Slow", IDM_SPEED_SLOW, CHECKED', 'menu', 9,
             ('check-item', '&Slow', 'IDM_SPEED_SLOW', True)),
            ('BS_AUTORADIOBUTTON, 15, 17, 39, 10', 'BS_AUTORADIOBUTTON, 16, 18, 40, 11',
             'control', 0, {'x': 16, 'y': 18, 'width': 40, 'height': 11}),
            ('"vs."', '"versus"', 'control', 13, {'text': 'versus'}),
            ('CONTROL "Cancel", IDCANCEL, "Button",\n            WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON',
             'CONTROL "Cancel", IDCANCEL, "Button",\n            WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON',
             'control', 8, {'style': ['WS_CHILD', 'WS_VISIBLE', 'BS_PUSHBUTTON']}),
            ('CAPTION "New Game"', 'CAPTION "Another Game"', 'dialog', None,
             {'caption': 'Another Game'}),
            ('IDD_NEWGAME DIALOG 0, 0, 206, 132', 'IDD_NEWGAME DIALOG 0, 0, 210, 140', 'dialog',
             None, {'width': 210, 'height': 140}),
        ]
        for old, new, where, index, expected in cases:
            with self.subTest(new=new):
                changed_menu, changed_dialog = tables(planted(old, new))
                if where == 'menu':
                    want = list(menu)
                    want[index] = expected
                    self.assertEqual(changed_menu, want)
                    self.assertEqual(changed_dialog, dialog)
                else:
                    want = {**dialog, 'controls': [dict(c) for c in dialog['controls']]}
                    target = want['controls'][index] if where == 'control' else want
                    target.update(expected)
                    self.assertEqual(changed_dialog, want)
                    self.assertEqual(changed_menu, menu)

    def test_the_check_marks_make_a_list_of_check_items_and_only_that_list(self):
        menu, _ = tables(SCRIPT)
        kinds = {text: kind for kind, text, _, _ in menu}
        self.assertEqual([t for t, k in kinds.items() if k == 'check-item'],
                         ['&Slow', '&Medium', '&Fast', '&On', '&Off'])
        moved, _ = tables(planted('"&Medium", IDM_SPEED_MEDIUM, CHECKED',
                                  '"&Medium", IDM_SPEED_MEDIUM'))
        self.assertEqual([t for k, t, _, _ in moved if k == 'check-item'], ['&On', '&Off'])


class TextsTest(unittest.TestCase):
    def test_strings_read_as_the_resource_compiler_reads_them_and_are_written_for_cpp(self):
        cases = [(r'"Width\tHeight"', 'Width\tHeight', r'"Width\tHeight"'),
                 (r'"Say ""hi"""', 'Say "hi"', r'"Say \"hi\""'),
                 (r'"back\\slash\nnew"', 'back\\slash\nnew', r'"back\\slash\nnew"'),
                 (r'"caf\xe9"', 'caf\u00e9', r'"caf\303\251"'),
                 (r'"\101\102"', 'AB', r'"AB"')]
        for source, text, written in cases:
            with self.subTest(source=source):
                token = rc_tables.tokenize(source)[0]
                self.assertEqual(token.value, text)
                self.assertEqual(rc_tables.cpp_string(token.value), written)


class UnreadTest(unittest.TestCase):
    def test_what_the_page_cannot_show_stops_the_generator_at_its_line(self):
        # What is planted, the message, and the word on the line it names.
        cases = [
            ('"&Undo move", IDM_UNDO', '"&Undo move", IDM_UNDO, GRAYED', 'GRAYED', 'GRAYED'),
            ('CONTROL "vs.", IDC_STATIC, "Static", WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT, 72, 23, 10, 8',
             'LTEXT "vs.", IDC_STATIC, 72, 23, 10, 8', 'CONTROL statement', 'LTEXT'),
            ('    POPUP "&File"', '    MENUITEM "&Quit", IDM_EXIT\n    POPUP "&File"',
             'menus (POPUP) only', '&Quit'),
            ('CAPTION "New Game"', 'CAPTION "New Game"\nMENU IDR_MAINMENU', 'MENU', 'MENU IDR'),
            ('BS_GROUPBOX, 7, 7, 60, 39', 'BS_GROUPBOX, 7, 7, 60, 39, WS_EX_TRANSPARENT',
             'extended', 'WS_EX_TRANSPARENT'),
        ]
        for old, new, message, word in cases:
            with self.subTest(new=new):
                script = planted(old, new)
                line = script[:script.index(word, script.index(new))].count('\n') + 1
                with self.assertRaises(rc_tables.ResourceError) as raised:
                    rc_tables.read_resources(script)
                self.assertIn(message, str(raised.exception))
                self.assertTrue(str(raised.exception).startswith('line %d: ' % line),
                                (str(raised.exception), line))


if __name__ == '__main__':
    unittest.main(verbosity=2)
