// The service worker: the game installs to the home screen and plays offline after the first
// visit. The shell, the program and every asset are cached when the worker installs (the first
// visit plays meanwhile from the network), so any picture opens offline afterwards. A new build
// (another version) starts new caches.
const VERSION = '@BUILD_VERSION@';
const CACHE = 'polypuzzle-' + VERSION;
const SHELL = ['./', 'index.html', 'polypuzzle.js', 'polypuzzle.wasm', 'manifest.webmanifest',
               'icon-192.png', 'icon-512.png', 'assets/index.json'];

// Installing takes the shell and every asset, a few at a time, so that the next start works offline.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await cache.addAll(SHELL);
    await fillAssets();
    await self.skipWaiting();
  })());
});

async function fillAssets() {
  const cache = await caches.open(CACHE);
  const list = await (await cache.match('assets/index.json')).json();
  const urls = list.map(([name]) => 'assets/' + name.split('/').map(encodeURIComponent).join('/'));
  for (let i = 0; i < urls.length; i += 16) {
    await Promise.all(urls.slice(i, i + 16).map(async (url) => {
      if (await cache.match(url)) return;
      const reply = await fetch(url);
      if (reply.ok) await cache.put(url, reply);
    }));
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
