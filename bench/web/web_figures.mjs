// The page's figures, measured in Debian's Chromium (run by web_figures.sh,
// which builds what is measured and pins everything to two cores):
// - the page's weight, gzipped, every file;
// - navigation to the intro's first frame, cold (a fresh browser context,
//   so nothing cached), median of RUNS;
// - the computer's level-3 move on an empty board in the page's build and
//   in the native build of the same program, medians;
// - the processor time the browser spends while the game sits in the menu.
//
//   node bench/web/web_figures.mjs NATIVE_MOVE_BENCH WEB_BUILD_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const [nativeBench, webBuild] = process.argv.slice(2);
const site = path.join(repo, 'dist/web');
const Runs = Number(process.env.RUNS || 15);
const IdleSeconds = Number(process.env.IDLE_SECONDS || 20);
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The benchmark's own page: it runs the program and keeps what it prints.
const MovePage = '<!doctype html><script>var lines = []; var Module = { print: (l) => lines.push(l) };' +
  '</script><script src="drophaven-move-bench.js"></script>';

function serve(root) {
  const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    if (name === '/move.html') {
      response.writeHead(200, { 'Content-Type': 'text/html' });
      response.end(MovePage);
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

function pageWeight() {
  let total = 0;
  const parts = [];
  for (const name of fs.readdirSync(site).sort()) {
    const data = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    total += packed;
    parts.push(`${name} ${(packed / 1024).toFixed(1)}`);
  }
  const single = zlib.gzipSync(fs.readFileSync(path.join(repo, 'dist/drophaven.html')), { level: 9 }).length;
  console.log(`page weight, gzipped: ${(total / 1024).toFixed(1)} KB (${parts.join(', ')}); ` +
    `the single file ${(single / 1024).toFixed(1)} KB`);
}

async function firstFrame(browser, url) {
  const times = [];
  for (let i = 0; i < Runs; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    // The second picture is the intro (the first is the cleared screen).
    await page.waitForFunction(() => window.drophaven.shownAt.length >= 2 && window.drophaven.waiting === 'input');
    times.push(await page.evaluate(() => window.drophaven.shownAt[1]));
    await context.close();
  }
  console.log(`navigation to the intro's first frame, cold: median ${median(times).toFixed(1)} ms ` +
    `(${Math.min(...times).toFixed(1)}-${Math.max(...times).toFixed(1)}, ${Runs} runs)`);
}

function parseMoves(text) {
  const moves = new Map();
  for (const line of text.trim().split('\n')) {
    const m = line.match(/^(.*): ([\d.]+) ms/);
    if (m) moves.set(m[1], Number(m[2]));
  }
  return moves;
}

async function computerMove(browser) {
  const { url, server } = await serve(webBuild);
  const native = [], web = [];
  for (let i = 0; i < 5; ++i) {
    native.push(parseMoves(execFileSync('taskset', ['-c', '1', nativeBench], { encoding: 'utf8' })));
    const page = await (await browser.newContext()).newPage();
    await page.goto(url + 'move.html');
    await page.waitForFunction(() => window.lines.length >= 4, null, { timeout: 60000 });
    web.push(parseMoves((await page.evaluate(() => window.lines)).join('\n')));
    await page.context().close();
  }
  server.close();
  for (const board of native[0].keys()) {
    const n = median(native.map((m) => m.get(board))), w = median(web.map((m) => m.get(board)));
    console.log(`computer's level-3 move, empty ${board}: page ${w.toFixed(3)} ms, ` +
      `native ${n.toFixed(3)} ms, ${(w / n).toFixed(2)} x`);
  }
}

// Processor time of the browser's processes (the one that holds the
// profile and everything below it), in seconds.
function browserTime(profile) {
  const stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      stats.set(pid, { parent: fields[1], ticks: Number(fields[11]) + Number(fields[12]), cmdline });
    } catch (error) {
      // gone meanwhile
    }
  }
  const ours = new Set([...stats].filter(([, s]) => s.cmdline.includes(profile)).map(([pid]) => pid));
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, s] of stats)
      if (!ours.has(pid) && ours.has(s.parent)) {
        ours.add(pid);
        grown = true;
      }
  }
  return [...ours].reduce((sum, pid) => sum + stats.get(pid).ticks, 0) / 100;
}

async function idle(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'drophaven-idle-'));
  const context = await chromium.launchPersistentContext(profile, { executablePath, viewport: { width: 960, height: 720 } });
  const page = context.pages()[0] || (await context.newPage());
  const measure = async () => {
    await page.waitForTimeout(2000);   // let the browser settle
    const start = browserTime(profile);
    const began = Date.now();
    await new Promise((resolve) => setTimeout(resolve, IdleSeconds * 1000));
    return (100 * (browserTime(profile) - start)) / ((Date.now() - began) / 1000);
  };
  await page.goto('about:blank');
  const blank = await measure();
  await page.goto(url);
  await page.waitForFunction(() => window.drophaven.waiting === 'input');
  await page.mouse.click(480, 360);   // past the intro, into the menu
  await page.mouse.move(400, 300);
  await page.waitForFunction(() => window.drophaven.waiting === 'input' && window.drophaven.pending() === 0);
  const waitsBefore = await page.evaluate(() => window.drophaven.waits);
  const menu = await measure();
  const waitsAfter = await page.evaluate(() => window.drophaven.waits);
  console.log(`idle in the menu for ${IdleSeconds} s: ${menu.toFixed(2)} % of one core, the whole ` +
    `browser (a blank page: ${blank.toFixed(2)} %); the program woke ${waitsAfter - waitsBefore} times`);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
}

const { url, server } = await serve(site);
const browser = await chromium.launch({ executablePath });
pageWeight();
await firstFrame(browser, url);
await computerMove(browser);
await browser.close();
await idle(url);
server.close();
