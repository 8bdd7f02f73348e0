// Keeps the whole site in the browser, so that after one visit the game
// starts and plays with no network. The build writes the stamp (a hash of
// every file of the site) and the list of files into this script: a new
// build is a new script, which the browser installs beside the old one; it
// fills a cache of its own, takes over, and deletes the caches of older
// builds.
'use strict';

const CACHE = 'zarnith-@ZARNITH_SITE_STAMP@';
const FILES = [@ZARNITH_SITE_FILE_LIST@];

self.addEventListener('install', (event) => {
  // Straight from the server, not from the browser's HTTP cache, which may
  // still hold a file of the previous build.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('zarnith-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The site's files from the cache, whatever their query, and the page for
// the folder's own address; anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const folder = request.mode === 'navigate' && new URL(request.url).pathname.endsWith('/');
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(folder ? 'index.html' : request, { ignoreSearch: true }))
    .then((cached) => cached || fetch(request)));
});
