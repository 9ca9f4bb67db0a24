// A static server for the page's benchmarks, on a free port of this machine:
// the folder's files by their names, and `extra` pages (address: HTML).
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json', '.txt': 'text/plain',
};

export function serve(root, extra = {}) {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    if (name in extra) {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(extra[name]);
      return;
    }
    fs.readFile(path.join(root, path.normalize(name)), (error, data) => {
      if (error) {
        response.writeHead(404);
        response.end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(name)] || 'application/octet-stream' });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({ url: `http://127.0.0.1:${server.address().port}/`, server })));
}

// The intro's picture, in ms after the navigation began. The page is asked
// once, at the navigation's commit, and answers from inside when the intro
// waits for the player, so that nothing of the driver runs in the page while
// it starts.
export async function firstFrame(page, navigate) {
  await navigate({ waitUntil: 'commit' });
  return page.evaluate(() => new Promise((resolve) => {
    const test = () => {
      const d = window.drophaven;
      if (d && d.shownAt.length >= 2 && d.waiting === 'input') resolve(d.shownAt[1]);
      else requestAnimationFrame(test);
    };
    test();
  }));
}

// The service worker keeps every file of the page's build (it controls the
// page once its install has put them all in its cache).
export async function keptByWorker(page) {
  for (;;) {
    const kept = await page.evaluate(async () => {
      if (!navigator.serviceWorker.controller) return false;
      return (await caches.keys()).length === 1;
    });
    if (kept) return;
  }
}
