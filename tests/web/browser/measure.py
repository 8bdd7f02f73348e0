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

Run it on a quiet machine; the search figures are best of three.
"""

import os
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
    else:
        sys.exit(__doc__)
