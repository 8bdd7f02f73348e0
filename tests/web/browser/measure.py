"""Figures of the browser edition, measured on this machine (not a test).

    measure.py load SITE                    page load to first paint and to
                                            the first input taken, 5 runs
    measure.py search TEST-SITE NATIVE      the benchmark's fixed positions:
                                            browser against native, side by side
    measure.py games TEST-SITE N,M S,T      whole games between two searching
                                            computers in the browser: each
                                            game's slowest move, as it ends
    measure.py move TEST-SITE NATIVE N S K  move K alone of the game on N by N
                                            seeded S (a game's slowest, say):
                                            browser against native, best of 5
    measure.py bound TEST-SITE N,M [S,T]    the board-size rule in the browser:
                                            the games of seeds 1 to 8 (or S,T)
                                            on N by N, M by M, each game's
                                            slowest move and the bound, as the
                                            native zarnith_bench --bound prints

Run it on a quiet machine; the search figures are best of three.
"""

import os
import re
import statistics
import subprocess
import sys
import urllib.parse

import zarnith_browser
from test_search import browser_lines


def load(site):
    server = zarnith_browser.SiteServer(site)
    runs = []
    try:
        for _ in range(5):
            driver = zarnith_browser.start_chromium()
            try:
                driver.get(server.address + 'index.html')
                zarnith_browser.wait_for(lambda: driver.execute_script(
                    'return !!(window.Module && Module.zarnith.ready)'), 'the page')
                runs.append(driver.execute_script("""
                    const paint = performance.getEntriesByType('paint');
                    const first = (name) => (paint.find((p) => p.name === name) || {}).startTime;
                    return [first('first-paint'), first('first-contentful-paint'),
                            Module.zarnith.readyAt];"""))
            finally:
                driver.quit()
    finally:
        server.close()
    for name, index in (('first paint', 0), ('first contentful paint (menu bar)', 1),
                        ('ready for input (piece art loaded)', 2)):
        values = [run[index] for run in runs if run[index] is not None]
        print('%-36s median %6.1f ms  (runs: %s)' % (
            name, statistics.median(values), ', '.join('%.1f' % v for v in values)))
    sizes = {name: os.path.getsize(os.path.join(site, name)) for name in ('zarnith.js', 'zarnith.wasm')}
    print('zarnith.js %d bytes + zarnith.wasm %d bytes = %d bytes' % (
        sizes['zarnith.js'], sizes['zarnith.wasm'], sum(sizes.values())))


def search(site, native):
    native_lines = subprocess.run([native, 'suite'], check=True, capture_output=True,
                                  text=True).stdout.splitlines()
    browser = browser_lines(site, 'suite', 600)
    times = lambda lines: [(f[1], float(f[2])) for f in (l.split('\t') for l in lines)
                           if f[0] == 'position']
    print('%-24s %12s %12s %7s' % ('position', 'native ms', 'browser ms', 'ratio'))
    for (name, native_ms), (_, browser_ms) in zip(times(native_lines), times(browser)):
        print('%-24s %12.3f %12.3f %7.2f' % (name, native_ms, browser_ms, browser_ms / native_ms))


def games(site, sizes, seeds):
    # A line per game as it ends; a game of 16 by 16 takes minutes.
    browser_lines(site, 'games=%s&seeds=%s' % (sizes, seeds), 4 * 3600,
                  lambda line: print(line, flush=True))


# The rule that bounds the New Game dialog's boards: the largest N whose
# slowest move, over the whole games of seeds 1 to 8 on N by N, stays under
# a second (in the browser, on its one thread).
LIMIT_MS = 1000
RULE_SEEDS = '1,2,3,4,5,6,7,8'
GAME_LINE = re.compile(r'game (\d+)x(\d+) seed (\d+) moves (\d+) slowest ([\d.]+) '
                       r'at move (\d+) state (\d+) total ([\d.]+)$')


def seeds_text(seeds):
    numbers = [int(seed) for seed in seeds.split(',')]
    if len(numbers) > 2 and numbers == list(range(numbers[0], numbers[-1] + 1)):
        return '%d to %d' % (numbers[0], numbers[-1])
    return ', '.join(str(number) for number in numbers)


def bound(site, sizes, seeds=RULE_SEEDS):
    # The same figures and table as the native benchmark's --bound, so that
    # the two can be read side by side (the final generator states agree
    # when both builds played the same games).
    print('The board-size rule in the browser: whole games between two searching\n'
          'computers on N by N boards, the generator seeded %s, every move timed\n'
          'once. A size holds when the slowest move of every game takes under 1 s;\n'
          'the bound is the largest size that holds.\n' % seeds_text(seeds))
    verdicts = []
    for size in sizes.split(','):
        board = '%sx%s' % (size, size)
        print('%s in the browser' % board)
        print('%5s %6s %13s %8s %10s %12s %10s' % (
            'seed', 'moves', 'slowest (ms)', 'at move', 'total (s)', 'final state', 'under 1 s'))
        games = []

        def report(line):
            found = GAME_LINE.match(line)
            if found:
                seed, moves, slowest, at, state, total = found.groups()[2:]
                games.append((float(slowest), int(seed), int(at)))
                print('%5s %6s %13.1f %8s %10.2f %12s %10s' % (
                    seed, moves, float(slowest), at, float(total), state,
                    'yes' if float(slowest) < LIMIT_MS else 'no'), flush=True)

        browser_lines(site, 'games=%s&seeds=%s' % (size, seeds), 8 * 3600, report)
        failing = [str(seed) for slowest, seed, _ in games if slowest >= LIMIT_MS]
        slowest, seed, at = max(games)
        if failing:
            print('%s fails: seed%s %s, a move of 1 s or more' % (
                board, 's' if len(failing) > 1 else '', ', '.join(failing)), end='')
        else:
            print("%s holds: every game's slowest move is under 1 s" % board, end='')
        print(' (the slowest %.1f ms, seed %d move %d)\n' % (slowest, seed, at))
        verdicts.append((board, int(size), slowest, seed, at, not failing))

    print('The bound in the browser, seed%s %s' % (
        '' if seeds_text(seeds).isdigit() else 's', seeds_text(seeds)))
    print('%-7s %13s %5s %6s %6s' % ('board', 'slowest (ms)', 'seed', 'move', 'holds'))
    for board, _, slowest, seed, at, holds in verdicts:
        print('%-7s %13.1f %5d %6d %6s' % (board, slowest, seed, at, 'yes' if holds else 'no'))
    holding = [verdict for verdict in verdicts if verdict[5]]
    if not holding:
        print('bound: none of these sizes holds', end='')
    else:
        largest = max(holding, key=lambda verdict: verdict[1])
        print('bound: %s, the largest of these sizes that holds' % largest[0], end='')
        for board, size, *_, holds in verdicts:
            if not holds and size < largest[1]:
                print(' (but %s fails)' % board, end='')
    print('' if seeds == RULE_SEEDS else "; on these seeds, not the rule's 1 to 8")


def move(site, native, size, seed, number):
    # The position comes from the native program: playing up to it in the
    # browser would take as long as the game.
    before = subprocess.run([native, 'before', size, seed, number], check=True,
                            capture_output=True, text=True).stdout.splitlines()[0].split('\t')
    _, number, state, board = before
    native_line = subprocess.run([native, 'move', number, state, board], check=True,
                                 capture_output=True, text=True).stdout.splitlines()[0]
    query = 'move=%s&state=%s&board=%s' % (number, state, urllib.parse.quote(board))
    browser_line = next(line for line in browser_lines(site, query, 600)
                        if line.startswith('move'))
    native_fields, browser_fields = native_line.split('\t'), browser_line.split('\t')
    print('%sx%s seed %s move %s: native %s ms, browser %s ms, ratio %.2f%s' % (
        size, size, seed, number, native_fields[2], browser_fields[2],
        float(browser_fields[2]) / float(native_fields[2]),
        '' if native_fields[3] == browser_fields[3] else ' (the searches differ!)'))


if __name__ == '__main__':
    what = sys.argv[1]
    if what == 'load':
        load(sys.argv[2])
    elif what == 'search':
        search(sys.argv[2], sys.argv[3])
    elif what == 'games':
        games(sys.argv[2], sys.argv[3], sys.argv[4])
    elif what == 'move':
        move(*sys.argv[2:7])
    elif what == 'bound':
        bound(*sys.argv[2:5])
    else:
        sys.exit(__doc__)
