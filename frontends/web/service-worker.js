// The installed page's service worker: keeps the page, its manifest and icons so that the page
// starts with no network. The page is one file, so that is all it needs. Online, every request
// goes to the server first (a rebuilt page shows at once) and refreshes what is kept; offline,
// what is kept answers. Each version of the program keeps its files under its own name, and a
// new version's worker removes the older ones once it takes over.
'use strict';
const Kept = 'kdr7-simulator-@KDR7_VERSION@';
const Files = ['./', 'index.html', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png',
  'icon-maskable-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(Kept).then((cache) => cache.addAll(Files))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('kdr7-simulator-') &&
      n !== Kept).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(Kept).then((cache) => cache.put(request, copy)));
    }
    return response;
  }, async () => (await caches.match(request, { ignoreSearch: true })) ||
    (request.mode === 'navigate' && await caches.match('index.html')) || Response.error()));
});
