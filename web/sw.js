// The service worker: the game installs to the home screen and plays offline after the first
// visit. It costs the first visit nothing: the page registers it only once the game is up and
// has asked for nothing for a while (engine/platform/web/pre.js), and the shell it takes when
// installing comes from the browser's HTTP cache (the program's names carry its content, so the
// browser keeps it; the rest is checked with its validators). The assets are cached as they are
// first fetched (by the page itself before the worker runs it, by the worker afterwards), and
// when the page says the game is idle ('fill') the others follow one at a time, so that any
// picture opens offline later. A new build (another version) starts new caches.
const VERSION = '@BUILD_VERSION@';
const CACHE = 'polypuzzle-' + VERSION;
const SHELL = ['./', 'index.html', '@PROGRAM_JS@', '@PROGRAM_WASM@', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'assets/index.json'];

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(SHELL);
    await self.skipWaiting();
  })());
});

// Every asset not cached yet, one at a time behind whatever the game fetches.
let filling = null;
async function fillAssets() {
  const cache = await caches.open(CACHE);
  const reply = await cache.match('assets/index.json');
  if (!reply) return;
  const list = await reply.json();
  for (const [name] of list) {
    const url = 'assets/' + name.split('/').map(encodeURIComponent).join('/');
    if (await cache.match(url)) continue;
    try {
      const got = await fetch(url, {priority: 'low'});
      if (got.ok) await cache.put(url, got);
    } catch (e) {
      return;  // offline: the next fill goes on
    }
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith('polypuzzle-') && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data !== 'fill') return;
  if (!filling) filling = fillAssets().finally(() => { filling = null; });
  event.waitUntil(filling);
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page's address carries the command line (?autoplay=...): one page serves them all.
    const hit = await cache.match(request, {ignoreSearch: request.mode === 'navigate'});
    if (hit) return hit;
    const reply = await fetch(request);
    if (reply.ok) cache.put(request, reply.clone());
    return reply;
  })());
});
