// Keeps the whole site in the browser's cache, so that after one visit the game starts offline
// and from the home screen. The build names the files and a version; a new version replaces the
// old cache once it is complete.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'dreary-days-' + VERSION;

self.addEventListener('install', event => {
  event.waitUntil(caches.open(CACHE).then(c => c.addAll(FILES)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith('dreary-days-') && k !== CACHE).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});
self.addEventListener('fetch', event => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== location.origin) return;
  // The page's address carries the game's flags: every address of index.html is the one file.
  event.respondWith(caches.open(CACHE)
    .then(c => c.match(req, { ignoreSearch: req.mode === 'navigate' || /\/(index\.html)?$/.test(new URL(req.url).pathname) }))
    .then(hit => hit || fetch(req)));
});
