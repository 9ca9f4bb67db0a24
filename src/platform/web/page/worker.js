// The page's service worker (sw.js): keeps one build of the game's files,
// all of them, so that a page opened once starts and plays with no network,
// and takes a new build whole when one is published. The site's assembly
// writes the build's name and its files' digests in place of the facts below.
'use strict';
const Build = '@BUILD@';
const Files = @FILES@; // path: SHA-256 of its bytes, in hexadecimal
const Prefix = 'drophaven-';
const Cache = Prefix + Build;

function hex(buffer) {
  return [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
}

// Each file is fetched for this build and checked against its digest: a
// server caught between two builds fails the install, and the build in
// use stays until the whole of the new one can be had.
async function fetchOfThisBuild(name) {
  const response = await fetch(`${name}?build=${Build}`, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const bytes = await response.clone().arrayBuffer();
  if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== Files[name])
    throw new Error(`${name} is not of build ${Build}`);
  return response;
}

// The cache holds each file under the address the page asks for it by: the
// page itself under the folder's and under index.html, the rest as this
// build's (name?build=...).
function addresses(name) {
  if (name === 'index.html') return [self.registration.scope, 'index.html'];
  return name === 'drophaven.js' || name === 'drophaven.wasm' || name === 'drophaven.data'
    ? [`${name}?build=${Build}`] : [name];
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(Files);
    const responses = await Promise.all(names.map(fetchOfThisBuild));
    const cache = await caches.open(Cache);
    await Promise.all(responses.map((response, i) =>
      Promise.all(addresses(names[i]).map((address) => cache.put(address, response.clone())))));
    // Where the browser can, it answers from the cache without starting
    // this worker: a page starts as fast from here as from its own cache.
    if (event.addRoutes) {
      await event.addRoutes([
        { condition: { requestMode: 'navigate' }, source: { cacheName: Cache } },
        { condition: { urlPattern: new URLPattern({ search: `build=${Build}` }) },
          source: { cacheName: Cache } },
      ]).catch(() => {});
    }
    // A page of the old build has every file it needs once it runs; one
    // still loading asks for its own build's files and starts again when
    // they are gone (below).
    await self.skipWaiting();
  })());
});

// The new build is complete: the old ones go.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(Prefix) && name !== Cache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || !url.href.startsWith(self.registration.scope)) return;
  const wanted = url.searchParams.get('build');
  if (wanted && wanted !== Build) {
    // A page of a build that is gone: it starts again as this one.
    event.respondWith(new Response(null, { status: 410, statusText: 'Replaced by a newer build' }));
    return;
  }
  const address = request.mode === 'navigate' && url.pathname.endsWith('/') ? self.registration.scope : request;
  event.respondWith(caches.open(Cache).then((cache) => cache.match(address, { ignoreSearch: !wanted }))
    .then((kept) => kept || fetch(request)));
});
