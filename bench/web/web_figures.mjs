// The page's figures, measured in Debian's Chromium (run by web_figures.sh,
// which builds what is measured and pins everything to two cores):
// - the page's weight, gzipped, every file;
// - navigation to the intro's first frame: cold (a fresh browser context,
//   so nothing cached, nothing compiled), and from the service worker's
//   cache (a reload once the worker keeps the files, and a new tab), medians
//   of RUNS. The page is asked nothing while it starts: the navigation is
//   let go at its commit and one question, put then, waits inside the page
//   (each animation frame) for the intro to wait for the player, so that the
//   driver's own scripts do not run in the page while it starts;
// - the first searches of a fresh page, with the page's warm-up and without,
//   against the same searches once the browser has optimised them;
// - the computer's level-3 move on an empty board in the page's build and in
//   the native build of the same program, medians;
// - the processor time the browser spends while the game sits in the menu.
// With COMPARE set to another site's folder (an older build, say), the two
// first-frame figures are measured for both, turn about, so that what else
// the machine does weighs on both alike.
//
//   node bench/web/web_figures.mjs NATIVE_MOVE_BENCH WEB_BUILD_DIR [SITE_DIR]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { firstFrame, keptByWorker, serve } from './site_server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const [nativeBench, webBuild, siteArgument] = process.argv.slice(2);
const site = siteArgument || path.join(repo, 'dist/web');
const single = path.join(site, '../drophaven.html');
const Runs = Number(process.env.RUNS || 15);
const SearchRuns = Number(process.env.SEARCH_RUNS || 5);
const IdleSeconds = Number(process.env.IDLE_SECONDS || 20);
const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const range = (values) => `${Math.min(...values).toFixed(1)}-${Math.max(...values).toFixed(1)}`;

// The benchmark's own page: it runs the program and keeps what it prints.
const MovePage = '<!doctype html><script>var lines = []; var Module = { print: (l) => lines.push(l) };' +
  '</script><script src="drophaven-move-bench.js"></script>';

function pageWeight() {
  let total = 0;
  const parts = [];
  for (const name of fs.readdirSync(site).sort()) {
    const data = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(data, { level: 9 }).length;
    total += packed;
    parts.push(`${name} ${(packed / 1024).toFixed(1)}`);
  }
  const packed = zlib.gzipSync(fs.readFileSync(single), { level: 9 }).length;
  console.log(`page weight, gzipped: ${(total / 1024).toFixed(1)} KB (${parts.join(', ')}); ` +
    `the single file ${(packed / 1024).toFixed(1)} KB`);
}

async function startUp(browser, sites) {
  const figures = [];
  for (const root of sites) {
    const { url, server } = await serve(root);
    figures.push({ root, url, server, cold: [], reload: [], tab: [] });
  }
  for (let i = 0; i < Runs; ++i)
    for (const f of figures) {
      const context = await browser.newContext();
      let page = await context.newPage();
      f.cold.push(await firstFrame(page, (options) => page.goto(f.url, options)));
      if (fs.existsSync(path.join(f.root, 'sw.js'))) {
        await keptByWorker(page);
        f.reload.push(await firstFrame(page, (options) => page.reload(options)));
        await page.close();
        page = await context.newPage();
        f.tab.push(await firstFrame(page, (options) => page.goto(f.url, options)));
      }
      await context.close();
    }
  for (const f of figures) {
    console.log(`${f.root}: navigation to the intro's first frame, cold: median ${median(f.cold).toFixed(1)} ms ` +
      `(${range(f.cold)}, ${Runs} runs)`);
    if (f.reload.length)
      console.log(`${f.root}: from the service worker's cache: a reload ${median(f.reload).toFixed(1)} ms ` +
        `(${range(f.reload)}), a new tab ${median(f.tab).toFixed(1)} ms (${range(f.tab)})`);
    f.server.close();
  }
}

// The first searches of a fresh page, with the warm-up and without: the
// page's own step of the search (web_warm_up.cpp) in an instance of the
// page's code made as the page makes its copy, timed one by one; with the
// warm-up, another instance has run the page's steps first. Each in a fresh
// context, so the code is compiled anew.
async function firstSearches(browser) {
  const { url, server } = await serve(site);
  const figures = { without: [], with: [] };
  for (let i = 0; i < SearchRuns; ++i)
    for (const kind of ['without', 'with']) {
      const context = await browser.newContext();
      const page = await context.newPage();
      await page.goto(url + 'manifest.webmanifest');
      figures[kind].push(await page.evaluate(async ([warm, steps]) => {
        // The module's imports by the names its own script gives them.
        const js = await (await fetch('drophaven.js')).text();
        const pairs = js.match(/var asmLibraryArg=\{([^}]*)\}/)[1].split(',').map((p) => p.split(':'));
        const entryName = js.match(/Module\["_WebWarmUpStep"\]=function\(\)\{return\(_WebWarmUpStep=Module\["_WebWarmUpStep"\]=Module\["asm"\]\["(\w+)"\]/)[1];
        const code = await WebAssembly.compileStreaming(fetch('drophaven.wasm'));
        const instance = async () => {
          let memory = null;
          const a = {};
          for (const [key, name] of pairs)
            a[key.replace(/"/g, '')] = name === '_emscripten_memcpy_big'
              ? (to, from, count) => new Uint8Array(memory.buffer).copyWithin(to, from, from + count)
              : () => { throw new Error(name); };
          const made = await WebAssembly.instantiate(code, { a });
          const values = Object.values(made.exports);
          memory = values.find((value) => value instanceof WebAssembly.Memory);
          return values.find((value) => value instanceof WebAssembly.Table).get(made.exports[entryName]());
        };
        if (warm) {
          const copy = await instance();
          for (let step = 0; step < steps; ++step) copy(step);
          await new Promise((resolve) => setTimeout(resolve, 200));   // the optimised code compiles
        }
        const step = await instance();
        const times = [];
        for (let n = 0; n < 40; ++n) {
          const began = performance.now();
          step(n % 15);
          times.push(performance.now() - began);
        }
        return times;
      }, [kind === 'with', 30]));
      await context.close();
    }
  server.close();
  const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
  const part = (kind, from, to) => mean(figures[kind].map((times) => mean(times.slice(from, to))));
  console.log(`the first ten searches of a fresh page (the page's own warm-up steps, 0.1 to 1.5 ms each), ` +
    `mean: ${part('without', 0, 10).toFixed(3)} ms without the warm-up, ${part('with', 0, 10).toFixed(3)} ms ` +
    `with it; the same searches later (the 31st to 40th): ${part('without', 30, 40).toFixed(3)} ms ` +
    `(${SearchRuns} pages each)`);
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
  const { url, server } = await serve(webBuild, { '/move.html': MovePage });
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
  await page.waitForFunction(() => window.drophaven.waiting === 'input' && window.drophaven.warmUp === 'done');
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

const browser = await chromium.launch({ executablePath });
pageWeight();
await startUp(browser, [site, ...(process.env.COMPARE ? [process.env.COMPARE] : [])]);
await firstSearches(browser);
await computerMove(browser);
await browser.close();
const { url, server } = await serve(site);
await idle(url);
server.close();
