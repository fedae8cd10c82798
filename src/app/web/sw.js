// The page's offline copy: every file of one build under a cache named after that build, taken
// on install; a new build's worker takes the new files and drops the old copy when it starts.
// The saves are not here: they live in IndexedDB.
const VERSION = "@FIRELANE_WEB_VERSION@";
const CACHE = `firelane-${VERSION}`;
const FILES = [@FIRELANE_WEB_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

// The art the page drew (firelane-art-*) is the page's to keep and to replace.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("firelane-") && !n.startsWith("firelane-art-") &&
      n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the copy (the address's query, the game's arguments, aside); the
// rest, and anything not kept, from the network.
self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});
