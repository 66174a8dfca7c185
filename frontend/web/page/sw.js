// The page's service worker: keeps every file of one build in a cache
// named after that build's content, serves them from it (offline too), and
// drops the caches of other builds once a new one has taken over. The
// build fills in VERSION and FILES (assemble.py).
'use strict';

const VERSION = '@VERSION@';
const FILES = ['@FILES@'];
const CACHE = `komayuki-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('komayuki-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// From this build's cache, else the network. An old worker still serving
// a page after a new one has taken over finds its cache gone: it must not
// make it anew, as caches.open would.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const kept = { cacheName: CACHE, ignoreSearch: true };
  event.respondWith(
    (async () =>
      (await caches.match(request, kept)) ||
      (request.mode === 'navigate' ? await caches.match('index.html', kept) : undefined) ||
      fetch(request))(),
  );
});
