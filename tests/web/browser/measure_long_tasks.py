"""How long the page's thread is held while two computers play (not a test).

    measure_long_tasks.py SITE [SIZE] [GAMES] [--no-worker]

Plays GAMES (default 1) games between two searching computers on a SIZE by
SIZE board (default 15) on the game's page in headless Chromium, at the Fast
pace, and reports the Long Tasks API's entries (every task of the page's
thread over 50 ms) from New Game to the victory box: how many, their total
and the longest, beside the game's time. --no-worker serves the site without
the search worker's files, so that the page searches on its own thread as
it does when the worker cannot start.

Run it pinned to a few quiet cores; the durations are wall-clock times.
"""

import os
import shutil
import sys
import tempfile
import time

import zarnith_browser

# Installed before any script of the page runs, so that no task is missed.
OBSERVE_LONG_TASKS = """
window.longTasks = [];
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) window.longTasks.push([entry.startTime, entry.duration]);
}).observe({type: 'longtask', buffered: true});
"""

WORKER_FILES = ('zarnith-search.js', 'zarnith-search.wasm')


def site_without_worker(site):
    folder = tempfile.mkdtemp(prefix='zarnith-site-')
    for name in os.listdir(site):
        if name not in WORKER_FILES and os.path.isfile(os.path.join(site, name)):
            shutil.copy(os.path.join(site, name), folder)
    return folder


def play_one(page, size):
    page.choose('Game', 'Computer moves', 'Fast')
    page.new_game(width=size, height=size, player_one='computer', player_two='computer')
    started = page.now()
    page.script('window.longTasks.length = 0')
    boxes = page.wait_for_boxes(1, timeout=3600)
    ended = page.now()
    tasks = [t for t in page.script('return window.longTasks.slice()') if started <= t[0] <= ended]
    page.answer(1)
    page.wait_for_boxes(0)
    return boxes[0]['text'], ended - started, [duration for _, duration in tasks]


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith('--')]
    site = arguments[0]
    size = int(arguments[1]) if len(arguments) > 1 else 15
    games = int(arguments[2]) if len(arguments) > 2 else 1
    without_worker = '--no-worker' in sys.argv
    folder = site_without_worker(site) if without_worker else site
    server = zarnith_browser.SiteServer(folder)
    try:
        page = zarnith_browser.Page(server.address)
        try:
            page.driver.execute_cdp_cmd('Page.addScriptToEvaluateOnNewDocument',
                                        {'source': OBSERVE_LONG_TASKS})
            page.load()
            print('%dx%d, two searching computers, %s' % (
                size, size, 'the search on the page' if without_worker else 'as served'))
            for _ in range(games):
                begun = time.monotonic()
                winner, game_ms, tasks = play_one(page, size)
                print('%s in %.1f s (%.1f s of wall time): %d long tasks, %.1f s in all, '
                      'longest %.0f ms' % (
                          winner, game_ms / 1000, time.monotonic() - begun, len(tasks),
                          sum(tasks) / 1000, max(tasks) if tasks else 0), flush=True)
        finally:
            page.close()
    finally:
        server.close()
        if without_worker:
            shutil.rmtree(folder)


if __name__ == '__main__':
    main()
