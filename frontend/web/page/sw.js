// The page's service worker: keeps every file of one build, each checked
// against its SHA-256, in a cache named after the build, and serves them
// from it (offline too). The build fills in VERSION and FILES (assemble.py).
//
// - It installs only when every file of its build came and matched: each
//   is taken from what the page already fetched, else fetched past every
//   cache; a file that does not match fails the install, and the old build
//   goes on until the server holds the whole new one.
// - An entry that no longer matches, or is gone, is fetched again and put
//   back the next time it is asked for.
// - An older build's cache goes only once no page runs that build.
'use strict';

const VERSION = '@VERSION@';
const FILES = { '@FILES@': '' };  // URL relative to the scope -> SHA-256, hex
const PREFIX = 'komayuki-';
const CACHE = PREFIX + VERSION;
const SCOPE = self.registration.scope;
const HASHES = new Map(Object.entries(FILES).map(([file, hash]) => [new URL(file, SCOPE).href, hash]));

async function sha256(bytes) {
  const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', bytes));
  return [...digest].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// The answer, read whole, when it is a 200 whose bytes match; else null.
async function checked(response, hash) {
  if (!response || response.status !== 200) return null;
  try {
    const bytes = await response.arrayBuffer();
    if ((await sha256(bytes)) !== hash) return null;
    // The bytes as they are now: no longer encoded, of their own length.
    const headers = new Headers(response.headers);
    headers.delete('Content-Encoding');
    headers.delete('Content-Length');
    return new Response(bytes, { status: 200, headers });
  } catch (err) {
    return null;  // cut off while it came
  }
}

// The file from the network, checked: first as the browser's own cache
// holds it (what the page fetched), then once more past that cache.
async function fetchChecked(url, hash) {
  for (const cache of ['force-cache', 'reload']) {
    try {
      const answer = await checked(await fetch(url, { cache }), hash);
      if (answer) return answer;
    } catch (err) {
      // offline, refused or cut: try past the cache, else give up
    }
  }
  return null;
}

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      for (const [url, hash] of HASHES) {
        if (await checked(await cache.match(url), hash)) continue;
        const answer = await fetchChecked(url, hash);
        if (!answer) {
          await caches.delete(CACHE);
          throw new Error(`KOMAYUKI: ${url} is not the file of build ${VERSION}; not installed`);
        }
        await cache.put(url, answer);
      }
      await self.skipWaiting();
    })(),
  );
});

// The build each page runs, by client id: as this worker served its
// navigation or as the page said. A page not known here may run any build.
const builds = new Map();

async function sweep() {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const used = new Set([CACHE]);
  for (const page of pages) {
    if (!builds.has(page.id)) return;
    used.add(PREFIX + builds.get(page.id));
  }
  for (const name of await caches.keys()) {
    if (name.startsWith(PREFIX) && !used.has(name)) await caches.delete(name);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim().then(sweep));
});

self.addEventListener('message', (event) => {
  const build = event.data && event.data.komayukiBuild;
  if (typeof build !== 'string' || !event.source) return;
  builds.set(event.source.id, build);
  event.waitUntil(sweep());
});

// One of this build's files: from its cache when it still matches, else
// from the network, checked, and put back. The cache is never made anew
// here: an old worker still finishing a page after a new one took over
// finds its cache gone. An answer that does not match goes to the page
// as it came, whose own checks then say so.
async function serve(url, hash, request) {
  const cache = (await caches.has(CACHE)) ? await caches.open(CACHE) : null;
  if (cache) {
    const kept = await checked(await cache.match(url), hash);
    if (kept) return kept;
    await cache.delete(url);
  }
  const fresh = await fetchChecked(url, hash);
  if (!fresh) return fetch(request);
  if (cache) await cache.put(url, fresh.clone());
  return fresh;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  url.search = '';
  url.hash = '';
  // The scope and its index.html are this build's page.
  const key = request.mode === 'navigate' && (url.href === SCOPE || url.href === `${SCOPE}index.html`) ? SCOPE : url.href;
  const hash = HASHES.get(key);
  if (hash) {
    if (request.mode === 'navigate' && event.resultingClientId) builds.set(event.resultingClientId, VERSION);
    event.respondWith(serve(key, hash, request));
    event.waitUntil(sweep());
    return;
  }
  // An older build's file, for a page of that build still open, where its
  // cache still holds it; anything else from the network as usual.
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request)));
});
