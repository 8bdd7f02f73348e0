"""The Zarnith page installable and playing offline, in headless Chromium.

    test_offline.py SITE-FOLDER STAMP-SCRIPT CMAKE

SITE-FOLDER is build/web/zarnith; STAMP-SCRIPT web/StampServiceWorker.cmake,
which the build runs to write the site's service worker, and CMAKE the cmake
that runs it: a test stands for a new build by running it again on a changed
copy of the site.

Each test serves its own copy of the site and takes the network away by
stopping the server, so nothing but the browser's own storage can answer.
"""

import functools
import http.server
import os
import re
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import unittest

import zarnith_browser

SITE = STAMP_SCRIPT = CMAKE = None

# What the page's origin keeps: {cache name: [file names]}.
CACHED_FILES = """
const done = arguments[arguments.length - 1];
(async () => {
  const found = {};
  for (const name of await caches.keys())
    found[name] = (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
  return found;
})().then(done, (error) => done(String(error)));
"""


class Server(socketserver.ThreadingTCPServer):
    allow_reuse_address = True
    daemon_threads = True


class Site:
    """A copy of the site served on one port, stopped and started again on
    that same port (the same origin, so the same service worker)."""

    def __init__(self, folder):
        self.folder = os.path.join(folder, 'site')
        shutil.copytree(SITE, self.folder)
        self.port = 0
        self.httpd = None
        self.start()
        self.address = 'http://127.0.0.1:%d/' % self.port

    def start(self):
        handler = functools.partial(zarnith_browser.QuietHandler, directory=self.folder)
        self.httpd = Server(('127.0.0.1', self.port), handler)
        self.port = self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.httpd = None

    def files(self):
        return sorted(name for name in os.listdir(self.folder) if name != 'service-worker.js')

    def worker(self):
        with open(os.path.join(self.folder, 'service-worker.js'), encoding='utf-8') as script:
            return script.read()

    def cache_name(self):
        return re.search(r"const CACHE = '([^']+)'", self.worker()).group(1)

    def rebuild(self, name, extra):
        """A new build: one file changed, the service worker stamped again as
        the build stamps it."""
        with open(os.path.join(self.folder, name), 'ab') as changed:
            changed.write(extra)
        template = os.path.join(os.path.dirname(STAMP_SCRIPT), 'page', 'service-worker.js')
        subprocess.run([CMAKE, '-DSITE_DIR=' + self.folder, '-DTEMPLATE=' + template,
                        '-P', STAMP_SCRIPT], check=True)

    def close(self):
        if self.httpd:
            self.stop()


class OfflineTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.site = Site(self.folder.name)
        self.page = None

    def tearDown(self):
        if self.page:
            self.page.close()
        self.site.close()
        self.folder.cleanup()

    def cached(self):
        return self.page.driver.execute_async_script(CACHED_FILES)

    def wait_until_kept(self):
        """Waits until the page is controlled by the current build's worker
        and its cache is the only one; returns the cached files."""
        name = self.site.cache_name()
        found = self.page.wait_for(lambda: (lambda caches: caches if list(caches) == [name] and self.page.script(
            'const c = navigator.serviceWorker.controller; return !!c && c.state === "activated" &&'
            ' c.scriptURL.endsWith("/service-worker.js")') else None)(self.cached()),
            'the site to be kept by ' + name, timeout=60)
        return found[name]

    def check_for_update(self):
        """Asks the browser to look for a new worker now, as it does by itself
        after a navigation, but at a moment it chooses."""
        outcome = self.page.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.getRegistration().then((r) => r.update())
                .then(() => done('checked'), (error) => done(String(error)));""")
        self.assertEqual(outcome, 'checked')

    def start_offline(self, path=''):
        self.site.stop()
        self.page.driver.get(self.site.address + path)
        self.page.wait_for(lambda: self.page.script('return !!(window.Module && Module.zarnith.ready)'),
                           'the page to start with no network')

    def test_after_one_visit_the_game_starts_and_plays_with_no_network(self):
        self.page = page = zarnith_browser.Page(self.site.address)
        # Every file of the site is kept: a file left out of the worker's
        # list would be missing offline (a sound, the rules, the code).
        self.assertEqual(self.wait_until_kept(), self.site.files())
        # The browser would offer to install it: its manifest and icons are
        # found and fit.
        errors = page.driver.execute_cdp_cmd('Page.getInstallabilityErrors', {})
        self.assertEqual(errors.get('installabilityErrors'), [])
        manifest = page.driver.execute_cdp_cmd('Page.getAppManifest', {})
        self.assertEqual(manifest.get('errors'), [])

        # The folder's own address, as the installed app opens it.
        self.start_offline()
        self.assertEqual(page.driver.title, 'Zarnith')
        page.new_game()
        page.click_square(6, 5, 0, 0)
        # The computer's reply needs the code and the pictures, all offline.
        board = page.wait_for(lambda: (lambda b: b if b and b.count('B1') == 1 else None)(page.board(6, 5)),
                              "the computer's reply")
        self.assertTrue(board.startswith('R1 '), board)
        # Searched by the search worker, whose files came from the cache too.
        self.assertEqual(page.script('return Module.zarnith.searchWorkerState()'), 'ready')
        self.assertNotIn('Failed', ' '.join(e['message'] for e in page.driver.get_log('browser')))

    def test_a_new_build_replaces_the_kept_site_and_its_cache(self):
        self.page = page = zarnith_browser.Page(self.site.address)
        first = self.site.cache_name()
        self.wait_until_kept()

        self.site.rebuild('index.html', b'<!-- the second build -->\n')
        second = self.site.cache_name()
        self.assertNotEqual(first, second)
        # The page still opens with the first build's files while the second
        # is fetched; then only the second is kept.
        page.load()
        self.check_for_update()
        self.wait_until_kept()
        self.start_offline('index.html')
        self.assertIn('the second build', page.script('return new XMLSerializer().serializeToString(document)'))


if __name__ == '__main__':
    SITE, STAMP_SCRIPT, CMAKE = sys.argv[1], sys.argv[2], sys.argv[3]
    unittest.main(argv=sys.argv[:1] + sys.argv[4:], verbosity=2)
