#!/usr/bin/env python3
"""Writes the browser edition's menu and dialog tables from the resource script.

    python3 tools/rc/rc_tables.py RESOURCE-SCRIPT OUTPUT.cpp \\
        --menu IDR_MAINMENU=MAIN_MENU --dialog IDD_NEWGAME=NEW_GAME_DIALOG

Reads the MENU and DIALOG resources named on the command line from the .rc
and writes them as C++ tables (declared in web/ResourceTables.h), so that
the page shows exactly the menu and dialog that zarnith.exe has. Identifiers
and style names are written as they stand in the script, for the compiler to
resolve (ui/CommandIds.h, web/WindowsStyles.h): one that the browser edition
does not know fails to build instead of being guessed.

The part of the resource language read here is what the game's script uses:
MENU with POPUP, MENUITEM and MENUITEM SEPARATOR (the one item option read is
CHECKED), and DIALOG or DIALOGEX with STYLE, CAPTION, FONT and controls
written as CONTROL statements. Anything else inside those two resources is
an error naming its line, so the tables never silently differ from the
script.
"""

import argparse
import re
import sys

# The resource compiler reads a script without a code page statement in the
# Windows code page; the page shows UTF-8.
SCRIPT_ENCODING = 'cp1252'


class ResourceError(Exception):
    pass


class Token:
    def __init__(self, kind, value, line):
        self.kind = kind  # 'string', 'word', 'number' or the punctuation itself
        self.value = value
        self.line = line

    def __repr__(self):
        return 'Token(%s, %r, line %d)' % (self.kind, self.value, self.line)


ESCAPES = {'n': '\n', 't': '\t', 'r': '\r', 'a': '\a', '\\': '\\', '"': '"'}


def unquote(body, line):
    """The text of a string literal's body: "" is a quote; backslash escapes
    as the resource compiler reads them."""
    text, i = [], 0
    while i < len(body):
        c = body[i]
        if c == '"':
            text.append('"')  # the second of "" was consumed by the pattern
            i += 2
        elif c == '\\' and i + 1 < len(body):
            e = body[i + 1]
            if e in ESCAPES:
                text.append(ESCAPES[e])
                i += 2
            elif e in 'xX':
                digits = re.match(r'[0-9a-fA-F]{1,2}', body[i + 2:])
                if not digits:
                    raise ResourceError('line %d: \\x without hexadecimal digits' % line)
                text.append(bytes([int(digits.group(0), 16)]).decode(SCRIPT_ENCODING))
                i += 2 + len(digits.group(0))
            elif e in '01234567':
                digits = re.match(r'[0-7]{1,3}', body[i + 1:]).group(0)
                text.append(bytes([int(digits, 8) & 0xFF]).decode(SCRIPT_ENCODING))
                i += 1 + len(digits)
            else:
                text.append(c)
                i += 1
        else:
            text.append(c)
            i += 1
    return ''.join(text)


TOKEN = re.compile(r'''
    (?P<directive>^[ \t]*\#[^\n]*)
  | (?P<space>[ \t\r\f\v]+)
  | (?P<newline>\n)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<string>L?"(?:[^"\n]|"")*")
  | (?P<number>-?(?:0[xX][0-9a-fA-F]+|[0-9]+)[lLuU]*)
  | (?P<word>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<punct>[,|()])
  | (?P<other>.)
''', re.VERBOSE | re.MULTILINE | re.DOTALL)


def tokenize(text):
    tokens, line = [], 1
    for match in TOKEN.finditer(text):
        kind, value = match.lastgroup, match.group(0)
        if kind == 'string':
            body = value[2:-1] if value.startswith('L') else value[1:-1]
            tokens.append(Token('string', unquote(body, line), line))
        elif kind == 'number':
            tokens.append(Token('number', int(value.rstrip('lLuU'), 0), line))
        elif kind == 'word':
            tokens.append(Token('word', value, line))
        elif kind == 'punct':
            tokens.append(Token(value, value, line))
        elif kind == 'other':
            raise ResourceError('line %d: unexpected %r' % (line, value))
        line += value.count('\n')
    return tokens


class Reader:
    def __init__(self, tokens):
        self.tokens = tokens
        self.at = 0

    def peek(self, offset=0):
        i = self.at + offset
        return self.tokens[i] if i < len(self.tokens) else None

    def next(self):
        token = self.peek()
        if token is None:
            raise ResourceError('the script ends inside a resource')
        self.at += 1
        return token

    def line(self):
        token = self.peek() or self.tokens[-1]
        return token.line

    def expect(self, kind, value=None):
        token = self.next()
        if token.kind != kind or (value is not None and token.value != value):
            raise ResourceError('line %d: expected %s, found %r' % (
                token.line, value or kind, token.value))
        return token

    def accept(self, kind, value=None):
        token = self.peek()
        if token and token.kind == kind and (value is None or token.value == value):
            self.at += 1
            return token
        return None

    def is_word(self, *words):
        token = self.peek()
        return bool(token and token.kind == 'word' and token.value in words)

    def begin(self):
        if not (self.accept('word', 'BEGIN') or self.accept('{')):
            raise ResourceError('line %d: expected BEGIN' % self.line())

    def end(self):
        return self.accept('word', 'END') or self.accept('}')

    def expression(self):
        """An identifier, a number, or several of them joined with |, as the
        list of their terms (style names, numbers)."""
        terms = [self.term()]
        while self.accept('|'):
            terms.append(self.term())
        return terms

    def term(self):
        token = self.next()
        if token.kind not in ('word', 'number'):
            raise ResourceError('line %d: expected a name or a number, found %r' % (
                token.line, token.value))
        return token.value


def read_menu(reader):
    """The items of a MENU resource, from its BEGIN to its END, as entries
    (kind, text, identifier, checked); kinds 'menu', 'submenu',
    'submenu-end', 'item', 'check-item', 'separator'."""
    entries = []

    def popup_body(depth):
        reader.begin()
        first = len(entries)
        while not reader.end():
            token = reader.next()
            if token.kind != 'word' or token.value not in ('POPUP', 'MENUITEM'):
                raise ResourceError('line %d: only POPUP and MENUITEM are read in a MENU, '
                                    'not %r' % (token.line, token.value))
            if token.value == 'MENUITEM' and reader.accept('word', 'SEPARATOR'):
                entries.append(('separator', '', None, False))
                continue
            text = reader.expect('string').value
            if depth == 0 and token.value != 'POPUP':
                raise ResourceError('line %d: the menu bar holds menus (POPUP) only'
                                    % token.line)
            if token.value == 'POPUP':
                options(token.line, allowed=())
                entries.append(('menu' if depth == 0 else 'submenu', text, None, False))
                popup_body(depth + 1)
                if depth > 0:
                    entries.append(('submenu-end', '', None, False))
                continue
            reader.expect(',')
            identifier = reader.term()
            checked = 'CHECKED' in options(token.line, allowed=('CHECKED',))
            entries.append(('item', text, identifier, checked))
        # The items of a list with a check mark at start are its radio group:
        # the commands of that list move the mark among them.
        items = [i for i in range(first, len(entries)) if entries[i][0] == 'item']
        own = [i for i in items if not inside_submenu(entries, first, i)]
        if any(entries[i][3] for i in own):
            for i in own:
                kind, text, identifier, checked = entries[i]
                entries[i] = ('check-item', text, identifier, checked)

    def options(line, allowed):
        found = []
        while reader.accept(','):
            option = reader.expect('word').value
            if option not in allowed:
                raise ResourceError('line %d: the menu option %s is not read for the page'
                                    % (line, option))
            found.append(option)
        return found

    if reader.is_word('CHARACTERISTICS', 'LANGUAGE', 'VERSION'):
        raise ResourceError('line %d: menu options are not read for the page' % reader.line())
    popup_body(0)
    return entries


def inside_submenu(entries, first, index):
    """Whether entries[index] lies inside a submenu opened after first."""
    depth = 0
    for kind, _, _, _ in entries[first:index]:
        if kind == 'submenu':
            depth += 1
        elif kind == 'submenu-end':
            depth -= 1
    return depth > 0


def read_dialog(reader, line):
    """A DIALOG or DIALOGEX resource from its position onwards."""
    numbers = []
    for i in range(4):
        if i:
            reader.expect(',')
        numbers.append(reader.term())
    if reader.accept(','):
        reader.term()  # DIALOGEX's help identifier, which the page has no use for
    dialog = {'x': numbers[0], 'y': numbers[1], 'width': numbers[2], 'height': numbers[3],
              'style': [], 'caption': '', 'font': None, 'controls': [], 'line': line}
    while not reader.is_word('BEGIN') and not (reader.peek() and reader.peek().kind == '{'):
        token = reader.expect('word')
        if token.value == 'STYLE':
            dialog['style'] = reader.expression()
        elif token.value == 'CAPTION':
            dialog['caption'] = reader.expect('string').value
        elif token.value == 'FONT':
            size = reader.term()
            reader.expect(',')
            dialog['font'] = (size, reader.expect('string').value)
            while reader.accept(','):
                reader.term()  # DIALOGEX's weight, italic and character set
        else:
            raise ResourceError('line %d: the dialog statement %s is not read for the page'
                                % (token.line, token.value))
    reader.begin()
    while not reader.end():
        token = reader.next()
        if token.kind != 'word' or token.value != 'CONTROL':
            raise ResourceError('line %d: write the control %r as a CONTROL statement with '
                                'its complete style' % (token.line, token.value))
        text = reader.expect('string').value
        fields = []
        for _ in range(7):
            reader.expect(',')
            if len(fields) == 1:
                # The window class, quoted or not.
                window_class = reader.next()
                if window_class.kind not in ('string', 'word'):
                    raise ResourceError('line %d: expected a window class' % window_class.line)
                fields.append(window_class.value)
            else:
                fields.append(reader.expression())
        if reader.accept(','):
            raise ResourceError('line %d: extended control styles are not read for the page'
                                % token.line)
        identifier, window_class, style, x, y, width, height = fields
        for name, value in (('identifier', identifier), ('x', x), ('y', y), ('width', width),
                            ('height', height)):
            if len(value) != 1:
                raise ResourceError('line %d: the %s is one name or number' % (token.line, name))
        dialog['controls'].append({
            'text': text, 'identifier': identifier[0], 'class': window_class, 'style': style,
            'x': x[0], 'y': y[0], 'width': width[0], 'height': height[0]})
    return dialog


def read_resources(text):
    """The MENU and DIALOG resources of a script, by name."""
    reader = Reader(tokenize(text))
    menus, dialogs = {}, {}
    while reader.peek():
        token = reader.next()
        following = reader.peek()
        if token.kind == 'word' and following and following.kind == 'word':
            if following.value == 'MENU':
                reader.next()
                menus[token.value] = read_menu(reader)
                continue
            if following.value in ('DIALOG', 'DIALOGEX'):
                reader.next()
                dialogs[token.value] = read_dialog(reader, token.line)
                continue
    return menus, dialogs


def cpp_string(text):
    out = []
    for byte in text.encode('utf-8'):
        c = chr(byte)
        if c == '\\' or c == '"':
            out.append('\\' + c)
        elif c == '\n':
            out.append('\\n')
        elif c == '\t':
            out.append('\\t')
        elif 32 <= byte < 127:
            out.append(c)
        else:
            out.append('\\%03o' % byte)
    return '"' + ''.join(out) + '"'


def cpp_expression(terms):
    return ' | '.join(str(t) for t in terms) if terms else '0'


MENU_KINDS = {'menu': 'Menu', 'submenu': 'Submenu', 'submenu-end': 'SubmenuEnd',
              'item': 'Item', 'check-item': 'CheckItem', 'separator': 'Separator'}


def write_tables(script_name, menus, dialogs, wanted_menus, wanted_dialogs):
    lines = ['// Made by tools/rc/rc_tables.py from %s: edit the resource script, not this.'
             % script_name,
             '#include "web/ResourceTables.h"',
             '',
             '#include "ui/CommandIds.h"',
             '#include "web/DialogControlKind.h"',
             '#include "web/WindowsStyles.h"',
             '']
    for resource, table in wanted_menus:
        if resource not in menus:
            raise ResourceError('no MENU %s in %s' % (resource, script_name))
        lines.append('const MenuEntry %s[] = {' % table)
        for kind, text, identifier, checked in menus[resource]:
            lines.append('    {MenuEntryKind::%s, %s, %s, %s},' % (
                MENU_KINDS[kind], cpp_string(text), identifier if identifier is not None else 0,
                'true' if checked else 'false'))
        lines.append('};')
        lines.append('const std::size_t %s_SIZE = sizeof %s / sizeof %s[0];' % (
            table, table, table))
        lines.append('')
    for resource, table in wanted_dialogs:
        if resource not in dialogs:
            raise ResourceError('no DIALOG %s in %s' % (resource, script_name))
        dialog = dialogs[resource]
        lines.append('namespace {')
        lines.append('')
        lines.append('constexpr DialogControlTemplate %s_CONTROLS[] = {' % table)
        for control in dialog['controls']:
            lines.append('    {%s, %s, %s, %s, %s, %s, %s, %s},' % (
                cpp_string(control['text']), control['identifier'],
                cpp_string(control['class']), cpp_expression(control['style']),
                control['x'], control['y'], control['width'], control['height']))
        lines.append('};')
        lines.append('static_assert(pageShowsEveryControl(%s_CONTROLS),' % table)
        lines.append('              "%s has a control that the page cannot show");' % resource)
        lines.append('')
        lines.append('} // namespace')
        lines.append('')
        font_size, font_name = dialog['font'] or (0, '')
        lines.append('const DialogTemplate %s = {' % table)
        lines.append('    %s, %s, %s, %s,' % (
            cpp_string(dialog['caption']), cpp_expression(dialog['style']),
            cpp_string(font_name), font_size))
        lines.append('    %s, %s, %s, %s,' % (
            dialog['x'], dialog['y'], dialog['width'], dialog['height']))
        lines.append('    %s_CONTROLS, sizeof %s_CONTROLS / sizeof %s_CONTROLS[0]};' % (
            table, table, table))
        lines.append('')
    return '\n'.join(lines)


def pairs(values, option):
    result = []
    for value in values or []:
        if '=' not in value:
            raise SystemExit('%s takes RESOURCE=TABLE, not %s' % (option, value))
        result.append(tuple(value.split('=', 1)))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('script')
    parser.add_argument('output')
    parser.add_argument('--menu', action='append')
    parser.add_argument('--dialog', action='append')
    arguments = parser.parse_args()
    with open(arguments.script, encoding=SCRIPT_ENCODING) as file:
        text = file.read()
    name = arguments.script.replace('\\', '/').split('/')[-1]
    try:
        menus, dialogs = read_resources(text)
        source = write_tables(name, menus, dialogs, pairs(arguments.menu, '--menu'),
                              pairs(arguments.dialog, '--dialog'))
    except ResourceError as error:
        print('%s: %s' % (arguments.script, error), file=sys.stderr)
        return 1
    # Written only when it changes, so that a touched script rebuilds nothing.
    try:
        with open(arguments.output, encoding='utf-8') as file:
            if file.read() == source:
                return 0
    except OSError:
        pass
    with open(arguments.output, 'w', encoding='utf-8', newline='\n') as file:
        file.write(source)
    return 0


if __name__ == '__main__':
    sys.exit(main())
