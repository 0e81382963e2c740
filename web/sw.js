// The service worker: the game installs to the home screen and plays offline after the first
// visit. The shell and the program are cached when the worker installs; every asset the game
// reads is kept as it goes, and once active the worker fetches the remaining assets in the
// background so that any picture opens offline. A new build (another version) starts new caches.
const VERSION = '@BUILD_VERSION@';
const CACHE = 'polypuzzle-' + VERSION;
const SHELL = ['./', 'index.html', 'polypuzzle.js', 'polypuzzle.wasm', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'assets/index.json'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(SHELL)).then(() => self.skipWaiting()));
});

async function fillAssets() {
  const cache = await caches.open(CACHE);
  const list = await (await cache.match('assets/index.json')).json();
  for (const [name] of list) {
    const url = 'assets/' + name.split('/').map(encodeURIComponent).join('/');
    if (await cache.match(url)) continue;
    try {
      const reply = await fetch(url);
      if (reply.ok) await cache.put(url, reply);
    } catch (e) {
      return;  // offline again: the next start goes on
    }
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith('polypuzzle-') && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
  fillAssets();
});

self.addEventListener('message', (event) => {
  if (event.data === 'fill') event.waitUntil(fillAssets());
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
