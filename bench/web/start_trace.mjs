// Where the page's start goes (docs/performance.md): Chromium's own trace of
// navigations to the intro's first frame, cold (a fresh browser context),
// from the service worker's cache by a reload and by a new tab, and the same
// for a blank page that draws one picture into a canvas and has a worker of
// its own, which is what the browser itself costs. The renderer's main
// thread, from the navigation's start to the first frame, is summed into
// parts by the trace's own events; with PROFILE=1 V8's sampling profiler
// runs too and the functions that took most of it are listed (the profiler
// slows the page down: its first frames are later).
//
//   taskset -c 11,12 node bench/web/start_trace.mjs [SITE_DIR]   (RUNS, PROFILE may be set)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { firstFrame, keptByWorker, serve } from './site_server.mjs';

const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const require = createRequire(path.join(repo, 'tests/web/package.json'));
const { chromium } = require('playwright-core');
const site = process.argv[2] || path.join(repo, 'dist/web');
const Runs = Number(process.env.RUNS || 5);
const Profile = Boolean(process.env.PROFILE);

const Categories = ['blink.user_timing', 'devtools.timeline', 'v8.execute', 'toplevel', 'loading',
  'disabled-by-default-v8.compile', ...(Profile ? ['disabled-by-default-v8.cpu_profiler'] : [])];

// The blank page: the two pictures the game's start shows, at the size the
// game's first picture has in the same window, and a worker that keeps it.
const BlankPage = `<!doctype html><meta charset="utf-8"><style>html, body { margin: 0; background: #000; }</style>
<canvas id="screen" width="320" height="200"></canvas><script>
const d = window.drophaven = { shownAt: [], waiting: null };
const canvas = document.getElementById('screen'), context = canvas.getContext('2d', { alpha: false });
canvas.width = 960; canvas.height = 720;
const pixels = new ImageData(new Uint8ClampedArray(960 * 720 * 4).fill(255), 960, 720);
for (let i = 0; i < 2; ++i) { context.putImageData(pixels, 0, 0); d.shownAt.push(performance.now()); }
d.waiting = 'input';
navigator.serviceWorker.register('sw.js');
</script>`;
const BlankWorker = `self.addEventListener('install', (event) => event.waitUntil(caches.open('blank')
  .then((cache) => cache.addAll(['./'])).then(() => self.skipWaiting())));
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => event.respondWith(caches.match(event.request)
  .then((kept) => kept || fetch(event.request))));`;

// The trace's events on the renderer's main thread, begin and end paired.
function mainThread(events) {
  const start = events.filter((e) => e.name === 'navigationStart' && e.args?.data?.documentLoaderURL).at(-1);
  const open = [], slices = [];
  for (const e of events) {
    if (e.pid !== start.pid || e.tid !== start.tid) continue;
    if (e.ph === 'X') slices.push({ name: e.name, ts: e.ts, end: e.ts + (e.dur || 0) });
    else if (e.ph === 'B') open.push(e);
    else if (e.ph === 'E' && open.length) {
      const b = open.pop();
      slices.push({ name: b.name, ts: b.ts, end: e.ts });
    }
  }
  slices.sort((a, b) => a.ts - b.ts || b.end - a.end);
  return { start, slices };
}

// Each slice's own time goes to the first part whose names it matches, or
// to the part of the slice it is in.
const Parts = [
  ['the page before', /DispatchUnloadEvents|^Frame::Detach|FrameDetached/],
  ['garbage collection', /^(V8\.GC|MinorGC|MajorGC)/],
  ['compiling scripts', /^(v8\.compile|V8\.Compile|V8\.Parse|V8\.PreParse|wasm\.CompileLazy)/],
  ['running scripts', /^(EvaluateScript|FunctionCall|EventDispatch|RunMicrotasks|FireAnimationFrame|TimerFire|v8\.run|v8\.callFunction)$/],
  ['style and layout', /^(UpdateLayoutTree|Layout|Document::UpdateStyleAndLayout)$/],
  ['painting', /^(PrePaint|Paint|Layerize|Commit|ProxyMain::BeginMainFrame|WebFrameWidgetImpl::UpdateLifecycle)$/],
  ['loading the document', /^(ParseHTML|HTMLDocumentParser|DocumentLoader|RenderFrameImpl::CommitNavigation|FrameLoader::CommitNavigation|NavigationBodyLoader|DecodedDataDocumentParser|ResourceFetcher|LocalWindowProxy)/],
];

function parts(events, frameMs) {
  const { start, slices } = mainThread(events);
  const from = start.ts, to = start.ts + frameMs * 1000;
  const within = (a, b) => Math.max(0, Math.min(b, to) - Math.max(a, from));
  const sums = {};
  const open = [];
  let busy = 0;
  for (const s of slices) {
    while (open.length && open.at(-1).end <= s.ts) open.pop();
    const parent = open.at(-1);
    const own = Parts.find(([, re]) => re.test(s.name));
    s.part = parent && parent.part === 'the page before' ? parent.part
      : own ? own[0] : parent ? parent.part : 'the browser\'s other work';
    s.own = within(s.ts, s.end);
    if (parent) parent.own -= s.own;
    else busy += s.own;
    open.push(s);
  }
  for (const s of slices) sums[s.part] = (sums[s.part] || 0) + s.own / 1000;
  sums.idle = (to - from - busy) / 1000;
  return sums;
}

// The sampling profiler's own time by function, within the same span.
function functions(events, frameMs) {
  const { start } = mainThread(events);
  const to = start.ts + frameMs * 1000;
  const profiles = new Map(), sums = new Map();
  for (const e of events) {
    if (e.pid !== start.pid) continue;
    if (e.name === 'Profile') profiles.set(e.id, { at: e.args.data.startTime, nodes: new Map() });
    if (e.name !== 'ProfileChunk' || !profiles.has(e.id)) continue;
    const p = profiles.get(e.id), data = e.args.data;
    for (const node of data.cpuProfile?.nodes || []) p.nodes.set(node.id, node.callFrame);
    (data.cpuProfile?.samples || []).forEach((id, i) => {
      const before = p.at;
      p.at += data.timeDeltas[i];
      if (p.at < start.ts || p.at > to) return;
      const frame = p.nodes.get(id);
      const name = `${frame.functionName || '(anonymous)'} ${frame.url.split('/').pop().split('?')[0]}`.trim();
      sums.set(name, (sums.get(name) || 0) + (p.at - before) / 1000);
    });
  }
  return sums;
}

async function traced(browser, page, navigate, into) {
  const file = path.join(os.tmpdir(), `drophaven-trace-${process.pid}.json`);
  await browser.startTracing(page, { categories: Categories, path: file });
  const frame = await firstFrame(page, navigate);
  await browser.stopTracing();
  const events = JSON.parse(fs.readFileSync(file, 'utf8')).traceEvents;
  fs.rmSync(file);
  into.frames.push(frame);
  into.parts.push(parts(events, frame));
  if (Profile) for (const [name, ms] of functions(events, frame)) into.functions.set(name, (into.functions.get(name) || 0) + ms);
}

async function measure(browser, url) {
  const kinds = Object.fromEntries(['cold', 'reload', 'tab'].map((k) => [k, { frames: [], parts: [], functions: new Map() }]));
  for (let i = 0; i < Runs; ++i) {
    const context = await browser.newContext();
    let page = await context.newPage();
    await traced(browser, page, (options) => page.goto(url, options), kinds.cold);
    await keptByWorker(page);
    await traced(browser, page, (options) => page.reload(options), kinds.reload);
    await page.close();
    page = await context.newPage();
    await traced(browser, page, (options) => page.goto(url, options), kinds.tab);
    await context.close();
  }
  return kinds;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
const blankDir = fs.mkdtempSync(path.join(os.tmpdir(), 'drophaven-blank-'));
fs.writeFileSync(path.join(blankDir, 'index.html'), BlankPage);
fs.writeFileSync(path.join(blankDir, 'sw.js'), BlankWorker);
const servers = [await serve(site), await serve(blankDir)];
const game = await measure(browser, servers[0].url), blank = await measure(browser, servers[1].url);
for (const kind of ['cold', 'reload', 'tab']) {
  const names = [...new Set([...game[kind].parts, ...blank[kind].parts].flatMap(Object.keys))];
  const part = (k, name) => median(k.parts.map((p) => p[name] || 0));
  names.sort((a, b) => part(game[kind], b) - part(game[kind], a));
  console.log(`${kind}: the first frame under the trace ${median(game[kind].frames).toFixed(1)} ms ` +
    `(the blank page ${median(blank[kind].frames).toFixed(1)}), medians of ${Runs}; the main thread's time, ms:`);
  for (const name of names)
    console.log(`  ${name.padEnd(26)} ${part(game[kind], name).toFixed(1).padStart(6)} ${part(blank[kind], name).toFixed(1).padStart(6)}`);
  if (Profile)
    for (const [name, ms] of [...game[kind].functions].sort((a, b) => b[1] - a[1]).slice(0, 25))
      console.log(`    ${(ms / Runs).toFixed(2).padStart(6)} ${name}`);
}
await browser.close();
for (const { server } of servers) server.close();
fs.rmSync(blankDir, { recursive: true, force: true });
