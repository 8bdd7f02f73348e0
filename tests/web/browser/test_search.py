"""The computer's search in the browser against the native one.

    test_search.py TEST-SITE NATIVE-SEARCH-OUTCOMES

Runs search_outcomes on the check suite and the benchmark's fixed positions
natively and as the test page in headless Chromium: for the same board and
generator state, both must leave the same board and the same generator
state. Then the same positions go through the game's search worker, as the
page sends them: its answers must be the native search's, byte for byte.
Exits 77 (skipped) when the
native program is missing, or 1 when ZARNITH_WEB_COMPARISONS_REQUIRED is set
(the test command sets it).
"""

import os
import subprocess
import sys

import zarnith_browser


def outcomes(lines):
    # "position NAME TIME STATE BOARD", by tabs: everything but the time.
    result = []
    for line in lines:
        fields = line.split('\t')
        if fields[0] == 'position':
            result.append((fields[1], fields[3], fields[4]))
    return result


def browser_lines(site, query, timeout, report=lambda line: None, page='search.html',
                  start=None):
    """The lines of PAGE?QUERY up to "done", each also given to report as it
    comes, after the script START (with its arguments) if one is given.
    Taken in short calls: the page gives the browser a turn between
    searches, and no WebDriver call waits for a long run."""
    server = zarnith_browser.SiteServer(site)
    driver = zarnith_browser.start_chromium()
    # The page answers between two searches; one search of a large board
    # on a loaded machine may take many seconds.
    driver.set_script_timeout(120)
    try:
        driver.get(server.address + page + '?' + query)
        if start:
            driver.execute_script(*start)
        lines = []

        def finished():
            new = driver.execute_script(
                'return (window.searchLines || []).slice(arguments[0])', len(lines))
            for line in new:
                report(line)
            lines.extend(new)
            return 'done' in new or 'failed' in new

        zarnith_browser.wait_for(finished, 'the searches', timeout)
        return lines
    finally:
        driver.quit()
        server.close()


def worker_differences(site, native, suite):
    """The positions of the suite whose answer from the search worker is not
    the native one, as lines to print, and the count of positions."""
    messages = [line.split('\t') for line in subprocess.run(
        [native, 'messages', suite], check=True, capture_output=True,
        text=True).stdout.splitlines() if line.startswith('message\t')]
    requests = [[name, request] for _, name, request, _ in messages]
    lines = browser_lines(site, '', 240, page='search-worker.html',
                          start=('searchOnWorker(arguments[0])', requests))
    answers = {f[1]: f[2] for f in (line.split('\t') for line in lines) if f[0] == 'answer'}
    differ = []
    if 'failed' in lines:
        differ.append('the search worker failed')
    for _, name, _, expected in messages:
        if answers.get(name) != expected:
            differ.append('%s: native answer %s\n%s  worker answer %s' % (
                name, expected, ' ' * len(name), answers.get(name)))
    return differ, len(messages)


def main():
    site, native = sys.argv[1], sys.argv[2]
    if not os.path.exists(native):
        print('no native %s: build the native preset first' % native)
        return 1 if os.environ.get('ZARNITH_WEB_COMPARISONS_REQUIRED') else 77
    failed = False
    # The small check suite, then the benchmark's fixed positions.
    for suite in ('check', 'suite'):
        native_lines = subprocess.run([native, suite], check=True, capture_output=True,
                                      text=True).stdout.splitlines()
        expected = outcomes(native_lines)
        actual = outcomes(browser_lines(site, suite, 240))
        if not expected:
            print('the native program gave no outcomes')
            return 1
        differ = [(e, a) for e, a in zip(expected, actual) if e != a]
        for e, a in differ:
            print('%s: native state %s board %s\n%s  browser state %s board %s' % (
                e[0], e[1], e[2], ' ' * len(e[0]), a[1], a[2]))
        if len(actual) != len(expected):
            print('%s: native %d positions, browser %d' % (suite, len(expected), len(actual)))
            differ.append(None)
        print('%s: %d positions, %s' % (suite, len(expected), 'differ' if differ else
                                         'the same board and generator state in both'))
        failed = failed or bool(differ)
        differ, count = worker_differences(site, native, suite)
        for line in differ:
            print(line)
        print('%s through the search worker: %d positions, %s' % (
            suite, count, 'differ' if differ or not count else 'the native answer in each'))
        failed = failed or bool(differ) or not count
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
