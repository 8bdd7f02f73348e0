"""The web run command's server: a port in use, and the files it serves.

    test_serve_site.py SERVE-SCRIPT
"""

import os
import re
import socket
import subprocess
import sys
import tempfile
import unittest
import urllib.request

SERVE = None


class ServeSiteTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        with open(os.path.join(self.folder.name, 'zarnith.wasm'), 'wb') as wasm:
            wasm.write(b'\0asm\1\0\0\0')
        # A port that another program holds.
        self.holder = socket.socket()
        self.holder.bind(('127.0.0.1', 0))
        self.holder.listen()
        self.busy = self.holder.getsockname()[1]

    def tearDown(self):
        self.holder.close()
        self.folder.cleanup()

    def serve(self, *options):
        return subprocess.Popen([sys.executable, SERVE, self.folder.name, '127.0.0.1', str(self.busy)]
                                + list(options), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    def test_a_port_in_use_is_one_line_or_the_next_free_port(self):
        server = self.serve()
        out, err = server.communicate(timeout=30)
        self.assertEqual((server.returncode, out), (1, ''))
        self.assertEqual(err.splitlines(), ['Port %d is in use by another program: '
                                            'choose another with ZARNITH_PORT.' % self.busy])

        server = self.serve('--next-free')
        try:
            moved = re.fullmatch(r'Port (\d+) is in use; serving on port (\d+) instead\.\n',
                                 server.stdout.readline())
            self.assertTrue(moved)
            port = int(moved.group(2))
            self.assertEqual(int(moved.group(1)), self.busy)
            self.assertGreater(port, self.busy)
            self.assertEqual(server.stdout.readline(),
                             'Zarnith is served at http://127.0.0.1:%d/ (Ctrl+C stops it)\n' % port)
            # WebAssembly is compiled as it downloads only with its own type.
            with urllib.request.urlopen('http://127.0.0.1:%d/zarnith.wasm' % port, timeout=30) as reply:
                self.assertEqual(reply.headers['Content-Type'], 'application/wasm')
                self.assertEqual(reply.read(), b'\0asm\1\0\0\0')
        finally:
            server.kill()
            server.communicate()


if __name__ == '__main__':
    SERVE = sys.argv[1]
    unittest.main(argv=sys.argv[:1] + sys.argv[2:], verbosity=2)
