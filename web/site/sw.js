// Keeps the site working offline after the first visit, and makes the next
// visits quick: the site's files come from the cache this worker filled when
// it was installed, the network only for what is not in it.
// A new version of the site is a new worker (its cache is named by the
// files' contents): it fills its own cache and takes over once every page of
// the old one has closed, so a page never mixes files of two versions; the
// old cache goes then.
const CACHE = 'zentora-/* the site's version */';
// The files at the site's top level, listed by web/assemble_site.sh.
const SITE = ['./', /* the site's files */];
// The help's pages, style sheet and pictures, listed likewise: kept with the
// rest, so that "Hvorfor?", F1 and the help link open offline too. The worker
// is registered once the first exercise is up, so this waits for the page.
const HELP = [/* the help's files */];
// The class view's engine, which only a teacher opens: kept likewise.
const TEACHER = [/* the class view's files */];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll([...SITE, ...HELP, ...TEACHER])));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const key of await caches.keys()) if (key !== CACHE) await caches.delete(key);
    // The first visit's page is served from the cache from now on too.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // A teacher's link is the page with its settings in the query.
    const cached = await cache.match(request, { ignoreSearch: request.mode === 'navigate' });
    return cached ?? fetch(request);
  })());
});
