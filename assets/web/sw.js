// The page's service worker: after the first visit every file of the page is answered from
// the browser's cache, so the game opens without the network. A new version of the page
// comes with a new list (its name holds the files' digest) and replaces the old cache.
'use strict';
const CACHE = 'velmora-@DIGEST@';
const FILES = [@FILES@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => name.startsWith('velmora-') && name !== CACHE)
           .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The cache first; what it lacks (a language's face, fetched only when shown) is fetched and
// kept for the next time.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
      cache.match(request, {ignoreSearch: true}).then((kept) => kept || fetch(request).then(
          (response) => {
            if (response.ok) cache.put(request, response.clone());
            return response;
          }))));
});
