// The page's service worker: keeps every file of one build for play without a network, and
// gives way to the next build only as a whole. scripts/web-worker writes this file beside the
// build, with the build's files and their SHA-256 in place of the two markers below.
"use strict";

const BUILD = "@TEVRA_BUILD@";
const FILES = @TEVRA_FILES@; // path within the page's folder -> SHA-256 in hex
const PREFIX = "tevra-";
const CACHE = PREFIX + BUILD;
const SCOPE = new URL(self.registration.scope);

function url_of(path) {
  return new URL(path, SCOPE).href;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");
}

// Fetches one file and keeps it only when it is this build's, byte for byte: a server that
// moved on to another build mid-install fails the install instead of mixing the two.
async function keep(cache, path) {
  const url = url_of(path);
  if (await cache.match(url)) return; // checked by an earlier, interrupted install
  const res = await fetch(url, { cache: "no-cache" });
  if (!res.ok) throw new Error(`${path}: HTTP ${res.status}`);
  const body = await res.arrayBuffer();
  const sum = hex(await crypto.subtle.digest("SHA-256", body));
  if (sum !== FILES[path]) throw new Error(`${path} is not of build ${BUILD}`);
  // The bytes as decoded, with their type only: no transfer encoding or length to replay.
  const type = res.headers.get("Content-Type") || "application/octet-stream";
  await cache.put(url, new Response(body, { headers: { "Content-Type": type } }));
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(Object.keys(FILES).map((p) => keep(cache, p)))));
});

// Only a complete build is ever activated, so the caches of the ones before can go.
self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
      await self.clients.claim();
    })()
  );
});

// Pages that have finished loading their files. A waiting build takes over only when every
// open page has: one still loading keeps the build it started with to the end.
const loaded = new Set();

self.addEventListener("message", (event) => {
  if (event.data !== "loaded" || !event.source) return;
  loaded.add(event.source.id);
  event.waitUntil(
    (async () => {
      const pages = await self.clients.matchAll({ type: "window", includeUncontrolled: true });
      if (pages.every((p) => loaded.has(p.id))) await self.skipWaiting();
    })()
  );
});

// The build's own files come from the cache; anything else (the cloud, the forecast, another
// origin) goes to the network untouched and is never kept.
self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET") return;
  const url = new URL(req.url);
  if (url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return;
  let path = url.pathname.slice(SCOPE.pathname.length); // the build's names need no escapes
  if (path === "") path = "index.html";
  if (!Object.prototype.hasOwnProperty.call(FILES, path)) return;
  // The network only when the browser dropped the whole cache to free space.
  event.respondWith(caches.match(url_of(path), { cacheName: CACHE }).then((hit) => hit || fetch(req)));
});
