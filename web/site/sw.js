// Keeps the site working offline after the first visit: the network first,
// so a new version is seen at once, and the cache when there is no network.
// A new name when the site's files change: the old cache (one without the help) is dropped on activation.
const CACHE = 'zentora-v3';
// The files at the site's top level, listed by web/assemble_site.sh.
const SITE = ['./', /* the site's files */];
// The help's pages, style sheet and pictures, listed likewise: kept with the
// rest, so that "Hvorfor?", F1 and the help link open offline too. The worker
// is registered once the first exercise is up, so this waits for the page.
const HELP = [/* the help's files */];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll([...SITE, ...HELP])).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) if (key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    try {
      const response = await fetch(request);
      // Help pages and the rest are kept as they are visited.
      if (response.ok) cache.put(request, response.clone());
      return response;
    } catch (error) {
      const cached = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
      if (cached) return cached;
      throw error;
    }
  })());
});
