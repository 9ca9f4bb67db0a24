// What the page's tests share: the site on a local server, a browser
// (engines.mjs), a game page driven like a player, the headless runner for
// the same moves, and comparisons of what the canvas shows.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { Engines } from './engines.mjs';

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
// The page as scripts/build-web.sh left it.
const dist = process.env.DROPHAVEN_DIST || path.join(repo, 'dist');
export const site = path.join(dist, 'web');
export const singleFile = path.join(dist, 'drophaven.html');
const nativeBuild = process.env.DROPHAVEN_NATIVE || path.join(repo, 'build');
// The page's own build, whose art another build of the site is put together with.
const webBuild = process.env.DROPHAVEN_WEB_BUILD || path.join(dist, '../wasm');
const headlessRunner = path.join(nativeBuild, 'game/drophaven-headless');

// ---- the site and the browser ---------------------------------------------

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The site on a local server. A test may change what it serves: another
// site (`serve(root)`), a file's bytes or none (`replace(name, bytes)`,
// null for a 404), a file held after its first bytes until `release()`
// (`hold(name)`), a script run first in index.html (`prelude(code)`), or
// the network gone (`offline(true)`: every request refused). `/blank` is an
// empty page of the same origin, and `requests` counts what was asked for.
export async function serveSite() {
  let root = site, replaced = new Map(), held = new Map(), prelude = '', offline = false;
  const requests = [];
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    if (offline) {
      request.socket.destroy();
      return;
    }
    requests.push(name);
    if (name === '/blank') {
      response.writeHead(200, { 'Content-Type': types['.html'] });
      response.end('<!doctype html><title>blank</title>');
      return;
    }
    const file = path.join(root, path.normalize(name));
    const send = (error, data) => {
      if (error || !file.startsWith(root) || data === null) {
        response.writeHead(404);
        response.end();
        return;
      }
      if (name === '/index.html' && prelude)
        data = Buffer.from(data.toString().replace('<head>', `<head><script>${prelude}</script>`));
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      });
      const gate = held.get(name);
      if (!gate) {
        response.end(data);
        return;
      }
      const part = Math.floor(data.length / 3);
      response.write(data.subarray(0, part));
      gate.then(() => response.end(data.subarray(part)));
    };
    if (replaced.has(name)) send(null, replaced.get(name));
    else fs.readFile(file, send);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  let releaseAll = () => {};
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    requests,
    serve(other) {
      root = other;
    },
    replace(name, bytes) {
      replaced.set('/' + name, bytes);
    },
    hold(name) {
      const gate = new Promise((resolve) => (releaseAll = resolve));
      held.set('/' + name, gate);
    },
    release() {
      releaseAll();
      held = new Map();
    },
    prelude(code) {
      prelude = code;
    },
    offline(on) {
      offline = on;
    },
    reset() {
      root = site;
      replaced = new Map();
      this.release();
      prelude = '';
      offline = false;
      requests.length = 0;
    },
    close: () => {
      server.closeAllConnections();
      server.close();
    },
  };
}

// One suite's browser and site, opened before its tests and closed after,
// in Chromium unless another engine is named.
export async function openSuite(engine = Engines.chromium) {
  const [server, browser] = await Promise.all([serveSite(), engine.launch()]);
  return {
    engine,
    server,
    url: server.url,
    browser,
    newContext: (options) => browser.newContext(options),
    async close() {
      await browser.close();
      server.close();
    },
  };
}

// ---- the game in a page ----------------------------------------------------

export const SettingsKey = 'drophaven/data.dph';

export function settingsBytes({ columns = 7, rows = 6, run = 4, level = 1, computerStarts = false } = {}) {
  const bytes = Buffer.alloc(10);
  [columns, rows, run, level, computerStarts ? 1 : 0].forEach((v, i) => bytes.writeUInt16LE(v, 2 * i));
  return bytes;
}

const Settled = () => {
  const d = window.drophaven;
  return d.state === 'ended' || d.state === 'failed' ||
    (d.state === 'running' && d.waiting === 'input' && d.pending() === 0);
};

export class Game {
  constructor(tab) {
    this.tab = tab;
  }

  // Chromium's own page, for what only its driver can do.
  get page() {
    return this.tab.page;
  }

  get errors() {
    return this.tab.errors;
  }

  // A new tab of the context at url; settings, when given, are put in its
  // local storage first (from a blank page of the same origin).
  static async open(context, url, { settings, tab } = {}) {
    const game = new Game(tab || (await context.newTab()));
    if (settings) {
      await game.tab.goto(new URL('blank', url).href);
      await game.tab.evaluate(([key, value]) => localStorage.setItem(key, value),
        [SettingsKey, settings.toString('base64')]);
    }
    await game.tab.goto(url);
    await game.settled();
    return game;
  }

  status() {
    return this.tab.evaluate(() => {
      const d = window.drophaven;
      return { ...d, pending: d.pending() };
    });
  }

  // The program has taken every event and waits for the next (or has ended).
  settled() {
    return this.tab.waitFor(Settled, null, 'the game to take every event and wait');
  }

  received(count) {
    return this.tab.waitFor((n) => window.drophaven.received >= n, count, `${count} events to reach the page`);
  }

  async reload() {
    await this.tab.reload();
    await this.settled();
  }

  // A whole viewport point within a picture pixel, the nearest to its middle.
  async point(x, y) {
    const box = await this.tab.evaluate(() => {
      const r = document.getElementById('screen').getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    return [Math.round(box.x + ((x + 0.5) * box.width) / 320),
      Math.round(box.y + ((y + 0.5) * box.height) / 200)];
  }

  async moveTo(x, y) {
    const [px, py] = await this.point(x, y);
    await this.tab.move(px, py);
    await this.settled();
  }

  async click(x, y) {
    const before = (await this.status()).received;
    const [px, py] = await this.point(x, y);
    await this.tab.move(px, py);
    await this.tab.down();
    await this.tab.up();
    await this.received(before + 2);
    await this.settled();
  }

  async clicks(points) {
    for (const [x, y] of points) await this.click(x, y);
  }

  async press(key) {
    const before = (await this.status()).received;
    await this.tab.key(key);
    await this.received(before + 1);
    await this.settled();
  }

  // What the canvas shows of the display, at the display's own resolution
  // (320 x 200 in graphics, where the system pointer is hidden; 640 x 400 on
  // the text screen): width, height and 8-bit red, green, blue. The canvas
  // holds the picture at its size on the screen; display pixel p is read at
  // the first canvas pixel that shows it, ceil(p * canvas size / display size).
  async shown() {
    const { width, height, data } = await this.tab.evaluate(() => {
      const canvas = document.getElementById('screen');
      const [width, height] = canvas.style.cursor === 'none' ? [320, 200] : [640, 400];
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const at = (p, extent, size) => Math.floor((p * extent + size - 1) / size);
      let text = '';
      for (let y = 0; y < height; ++y)
        for (let x = 0; x < width; ++x) {
          const i = 4 * (at(y, canvas.height, height) * canvas.width + at(x, canvas.width, width));
          text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
        }
      return { width, height, data: btoa(text) };
    });
    return { width, height, rgb: Buffer.from(data, 'base64') };
  }

  async storedSettings() {
    return storedIn(this.tab);
  }
}

// The settings as the tab's local storage holds them.
export async function storedIn(tab) {
  const text = await tab.evaluate((key) => localStorage.getItem(key), SettingsKey);
  return text === null ? null : Buffer.from(text, 'base64');
}

// Another build of the site, in a folder of its own: the same code and art,
// the game's files changed by `change` (name: bytes).
export function assembleSite(change) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), 'drophaven-site-'));
  const files = path.join(out, 'files');
  fs.mkdirSync(files);
  const names = Object.keys(unpackGameFiles(files));
  for (const [name, bytes] of Object.entries(change)) fs.writeFileSync(path.join(files, name), bytes);
  const run = spawnSync('python3', [path.join(repo, 'src/platform/web/assemble_site.py'),
    path.join(repo, 'src/platform/web/page'), path.join(webBuild, 'page-art'),
    path.join(site, 'drophaven.js'), path.join(site, 'drophaven.wasm'), path.join(repo, 'LICENSE'),
    path.join(out, 'web'),
    path.join(out, 'drophaven.html'), ...names.map((name) => path.join(files, name))], { encoding: 'utf8' });
  if (run.status !== 0) throw new Error(`assemble_site.py: ${run.stderr}`);
  return path.join(out, 'web');
}

// ---- the headless runner on the same files ----------------------------------

// The game's files exactly as the page (of this site) carries them.
export function unpackGameFiles(into, from = site) {
  const bytes = fs.readFileSync(path.join(from, 'drophaven.data'));
  let at = 0;
  const line = () => {
    const end = bytes.indexOf(10, at);
    const text = bytes.subarray(at, end).toString();
    at = end + 1;
    return text;
  };
  if (line() !== 'DPHDATA1') throw new Error('not a game data file');
  const files = {};
  while (at < bytes.length) {
    const [name, size] = line().split(' ');
    files[name] = bytes.subarray(at, at + Number(size));
    at += Number(size);
  }
  if (into) for (const [name, data] of Object.entries(files)) fs.writeFileSync(path.join(into, name), data);
  return files;
}

// Script lines for clicks at picture pixels, one reading for each step.
export function clickScript(points) {
  return points.map(([x, y]) => `mouse ${x} ${y}\nreads 1\ndown\nreads 1\nup\nreads 1\n`).join('');
}

// Runs the script in a fresh game folder with the files of the site;
// returns the files it wrote there.
export function runHeadless(script, { settings, from = site } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'drophaven-web-'));
  try {
    unpackGameFiles(dir, from);
    if (settings) fs.writeFileSync(path.join(dir, 'data.dph'), settings);
    fs.writeFileSync(path.join(dir, 'script'), script);
    // A run that takes longer never ends: it is killed (a stuck game hears no
    // gentler signal, and spawnSync waits for the end of what it signals).
    const run = spawnSync(headlessRunner, ['script'],
      { cwd: dir, encoding: 'utf8', timeout: 60000, killSignal: 'SIGKILL' });
    if (run.error?.code === 'ETIMEDOUT') throw new Error(`${headlessRunner} did not end within 60 s:\n${script}`);
    if (run.error) throw run.error;
    const out = { status: run.status, stdout: run.stdout, files: {} };
    for (const name of fs.readdirSync(dir)) out.files[name] = fs.readFileSync(path.join(dir, name));
    return out;
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A raw dump (page, then 768 six-bit colour registers) as 8-bit RGB.
export function dumpColours(dump) {
  const rgb = Buffer.alloc(64000 * 3);
  for (let i = 0; i < 64000; ++i)
    for (let c = 0; c < 3; ++c) rgb[3 * i + c] = Math.floor(((dump[64000 + 3 * dump[i] + c] & 63) * 255) / 63);
  return { width: 320, height: 200, rgb };
}

// A picture and a palette file as the display shows them.
export function pictureColours(picture, palette) {
  const colours = palette.subarray(palette.length - 768);
  const rgb = Buffer.alloc(64000 * 3);
  for (let i = 0; i < 64000; ++i)
    for (let c = 0; c < 3; ++c) rgb[3 * i + c] = Math.floor(((colours[3 * picture[i] + c] >> 2) * 255) / 63);
  return { width: 320, height: 200, rgb };
}

// An 8-bit RGB PNG as the runner writes it.
export function decodePng(png) {
  let at = 8;
  let width = 0, height = 0, bytes = 3;
  const chunks = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const type = png.toString('latin1', at + 4, at + 8);
    const data = png.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      // 8-bit RGB, or RGBA as a browser's screenshot is (its alpha dropped).
      if (data[8] !== 8 || (data[9] !== 2 && data[9] !== 6)) throw new Error('not an 8-bit RGB PNG');
      bytes = data[9] === 6 ? 4 : 3;
    } else if (type === 'IDAT') chunks.push(data);
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(chunks));
  const stride = width * bytes;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= bytes ? pixels[y * stride + x - bytes] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= bytes && y > 0 ? pixels[(y - 1) * stride + x - bytes] : 0;
      const p = a + b - c;
      const predictor = [0, a, b, (a + b) >> 1,
        Math.abs(p - a) <= Math.abs(p - b) && Math.abs(p - a) <= Math.abs(p - c) ? a
          : Math.abs(p - b) <= Math.abs(p - c) ? b : c][filter];
      pixels[y * stride + x] = (line[x] + predictor) & 255;
    }
  }
  if (bytes === 3) return { width, height, rgb: pixels };
  const rgb = Buffer.alloc(width * height * 3);
  for (let i = 0; i < width * height; ++i) pixels.copy(rgb, 3 * i, 4 * i, 4 * i + 3);
  return { width, height, rgb };
}

// The parts of two pictures that differ, tile by tile: "tile (x, y): n
// pixels" for each tile of size x size pixels with any difference.
export function differingTiles(actual, expected, size = 40) {
  if (actual.width !== expected.width || actual.height !== expected.height)
    return [`size ${actual.width} x ${actual.height}, expected ${expected.width} x ${expected.height}`];
  const counts = new Map();
  for (let y = 0; y < actual.height; ++y)
    for (let x = 0; x < actual.width; ++x) {
      const i = 3 * (y * actual.width + x);
      if (actual.rgb[i] !== expected.rgb[i] || actual.rgb[i + 1] !== expected.rgb[i + 1] ||
          actual.rgb[i + 2] !== expected.rgb[i + 2]) {
        const key = `tile (${x - (x % size)}, ${y - (y % size)})`;
        counts.set(key, (counts.get(key) || 0) + 1);
      }
    }
  return [...counts].map(([key, n]) => `${key}: ${n} pixels`);
}
