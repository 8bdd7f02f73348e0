#!/usr/bin/env python3
"""Serves the browser edition's folder over HTTP until Ctrl+C.

    serve_site.py FOLDER HOST PORT [--next-free]

HOST is the address to listen on (127.0.0.1 for this machine only, 0.0.0.0
for every network it is on). When PORT is taken, --next-free tries the next
ones and says which it took; without it the script says so in one line and
exits with 1.
"""

import errno
import functools
import http.server
import socket
import sys

TRIES = 20


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript',
                      '.webmanifest': 'application/manifest+json'}

    def log_message(self, *args):
        pass


class SiteServer(http.server.ThreadingHTTPServer):
    daemon_threads = True


def server_for(host, port, handler):
    SiteServer.address_family = socket.AF_INET6 if ':' in host else socket.AF_INET
    return SiteServer((host, port), handler)


def this_machine_address():
    """The address other machines on the network reach this one at, as far
    as the routing table tells (no packet is sent); None without a network."""
    probe = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        probe.connect(('192.0.2.1', 9))
        return probe.getsockname()[0]
    except OSError:
        return None
    finally:
        probe.close()


def main():
    folder, host = sys.argv[1], sys.argv[2]
    if not sys.argv[3].isdigit() or not 0 < int(sys.argv[3]) < 65536:
        print('The port must be a number from 1 to 65535, not %r.' % sys.argv[3], file=sys.stderr)
        return 1
    wanted = int(sys.argv[3])
    next_free = '--next-free' in sys.argv[4:]
    handler = functools.partial(SiteHandler, directory=folder)
    port = wanted
    while True:
        try:
            server = server_for(host, port, handler)
            break
        except OSError as error:
            if error.errno != errno.EADDRINUSE:
                print('Cannot serve on %s port %d: %s' % (host, port, error.strerror), file=sys.stderr)
                return 1
            if not next_free:
                print('Port %d is in use by another program: choose another with ZARNITH_PORT.' % port,
                      file=sys.stderr)
                return 1
            if port - wanted + 1 >= TRIES:
                print('Ports %d to %d are all in use: choose one with ZARNITH_PORT.' % (wanted, port),
                      file=sys.stderr)
                return 1
            port += 1
    if port != wanted:
        print('Port %d is in use; serving on port %d instead.' % (wanted, port))
    if host in ('0.0.0.0', '::'):
        seen = this_machine_address()
        where = 'http://%s:%d/' % (seen, port) if seen else 'port %d of any address of this machine' % port
        print('Zarnith is served on every network of this machine: open %s (Ctrl+C stops it)' % where)
    else:
        shown = '[%s]' % host if ':' in host else host
        print('Zarnith is served at http://%s:%d/ (Ctrl+C stops it)' % (shown, port))
    if not (host.startswith('127.') or host in ('localhost', '::1')):
        print('Browsers keep the game for offline play only from localhost or over HTTPS.')
    sys.stdout.flush()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == '__main__':
    sys.exit(main())
