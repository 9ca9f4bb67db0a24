// The page as an app: the manifest as the browser reads it, the service
// worker keeping one build of the files so that the game plays with no
// network, and a new build taken whole, the settings left as they were.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';
import { Engines, temporaryProfile } from './engines.mjs';
import {
  Game, assembleSite, clickScript, decodePng, differingTiles, dumpColours, openSuite, runHeadless,
  settingsBytes, site,
} from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());
afterEach(() => suite.server.reset());

const Intro = [160, 100], SettingsButton = [55, 150], Back = [275, 180], Play = [280, 180];
const Help = [290, 10];
const build = (dir) => fs.readFileSync(path.join(dir, 'sw.js'), 'utf8').match(/const Build = '(\w+)'/)[1];

// The worker of this build, in charge of the page, keeps every file of it
// and no other build's. Asked within the page once a frame, so that the
// page and its worker are left the time to do it.
async function kept(game, id) {
  const files = await game.tab.evaluate(async ([name, timeout]) => {
    const end = Date.now() + timeout;
    for (;;) {
      const names = await caches.keys();
      const files = names.includes(name)
        ? (await (await caches.open(name)).keys()).map((request) => request.url.slice(location.origin.length + 1))
        : [];
      if (navigator.serviceWorker.controller && names.join() === name && files.length === 9) return files.sort();
      if (Date.now() > end) return null;
      await new Promise((resolve) => requestAnimationFrame(resolve));
    }
  }, [`drophaven-${id}`, 20000]);
  if (!files) throw new Error(`timed out after 20000 ms waiting for the files of build ${id} kept alone`);
  return files;
}

test('the browser reads the manifest: the name, standalone and landscape, the icons, the colours', async () => {
  // On a profile of its own: a browser installs nothing from a private window.
  const profile = temporaryProfile();
  const browser = await Engines.chromium.launch({ profile });
  try {
    const context = await browser.newContext();
    const game = await Game.open(context, suite.url);
    const cdp = await context.raw.newCDPSession(game.page);
    const { url, errors, data } = await cdp.send('Page.getAppManifest');
    assert.equal(url, suite.url + 'manifest.webmanifest');
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.deepEqual([manifest.name, manifest.short_name, manifest.display, manifest.orientation],
      ['Drophaven', 'Drophaven', 'standalone', 'landscape']);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/);
    assert.equal(manifest.theme_color, manifest.background_color);
    for (const icon of manifest.icons) {
      const png = fs.readFileSync(path.join(site, icon.src));
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    assert.deepEqual(manifest.icons.map((icon) => [icon.sizes, icon.purpose]),
      [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']]);
    await kept(game, build(site));
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test('opened once, the page starts and plays with no network: the menu and a game', async () => {
  const context = await suite.newContext({ viewport: { width: 800, height: 600 } });
  const settings = settingsBytes({ columns: 5, rows: 5, run: 3 });
  const game = await Game.open(context, suite.url, { settings });
  const id = build(site);
  assert.deepEqual(await kept(game, id), ['', `drophaven.data?build=${id}`, `drophaven.js?build=${id}`,
    `drophaven.wasm?build=${id}`, 'icon-192.png', 'icon-512.png', 'icon-maskable.png', 'index.html',
    'manifest.webmanifest']);
  await context.raw.setOffline(true);
  suite.server.offline(true);
  await game.reload();
  const moves = [Intro, Play, [130, 100], [150, 100]];
  await game.clicks(moves);
  const expected = runHeadless(clickScript(moves) + 'reads 4\ndump game\n', { settings });
  assert.deepEqual(differingTiles(await game.shown(), dumpColours(expected.files.game)), []);
  const status = await game.status();
  assert.deepEqual([status.state, status.build], ['running', id]);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('a new build is taken whole by the second reload after it is published; the settings stay', async () => {
  const next = assembleSite({ 'help.txt': Buffer.from('A newer build of the help.\r\n') });
  const [old, now] = [build(site), build(next)];
  assert.notEqual(old, now);
  const context = await suite.newContext({ viewport: { width: 800, height: 600 } });
  const settings = settingsBytes({ columns: 8, level: 2 });
  const game = await Game.open(context, suite.url, { settings });
  await game.clicks([Intro, SettingsButton, Back]);
  await kept(game, old);

  suite.server.serve(next);
  // The first reload runs one build whole, the old one or (had the new one
  // come in while the page loaded) the new.
  await game.reload();
  assert.ok([old, now].includes((await game.status()).build));
  await kept(game, now);
  suite.server.requests.length = 0;
  await game.reload();
  const status = await game.status();
  assert.deepEqual([status.state, status.build], ['running', now]);
  assert.deepEqual(suite.server.requests.filter((name) => name !== '/sw.js'), [],
    'the whole new build came from the worker');
  // A page of the old build still loading is told its files are gone.
  assert.equal(await game.tab.evaluate((id) => fetch(`drophaven.data?build=${id}`)
    .then((response) => response.status), old), 410);

  assert.deepEqual(await game.storedSettings(), settings);
  await game.clicks([Intro, Help]);
  const help = runHeadless(clickScript([Intro, Help]) + 'screen help.png\n', { settings, from: next });
  assert.deepEqual(differingTiles(await game.shown(), decodePng(help.files['help.png']), 80), [],
    'the help of the new build');
  await context.close();
  fs.rmSync(path.dirname(next), { recursive: true, force: true });
});
