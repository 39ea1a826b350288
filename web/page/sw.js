// Keeps this version of the game for play with no network. Each build has its own cache (its
// name carries the build's version); the new worker fills it before taking over and then deletes
// every other, so an update replaces the old files whole.
'use strict';
const kCache = 'thumparo-@VERSION@';
const kFiles = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
                'thumparo.js?v=@VERSION@', 'thumparo.wasm?v=@VERSION@', 'thumparo.data?v=@VERSION@'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('thumparo-') && name !== kCache)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page itself is asked of the network first (a new version shows at once when online); the
// versioned files come from the cache.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(() => caches.match('index.html', { cacheName: kCache })));
    return;
  }
  event.respondWith(caches.match(request, { cacheName: kCache }).then((hit) => hit || fetch(request)));
});
