// The page's first seconds: while the code and files load it shows the
// game's name and how far it has got, in the game's own look; when they
// cannot load it says why and what to do, naming the file at fault.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import {
  Game, decodePng, openSuite, pictureColours, singleFile, site, unpackGameFiles,
} from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());
afterEach(() => suite.server.reset());

const files = unpackGameFiles();
const intro = pictureColours(files['Intro.dph'], files['intro.pal']);

// The page's own end screen as it stands: 640 x 400, 8-bit red, green, blue.
async function cardPixels(tab) {
  const data = await tab.evaluate(() => {
    const rgba = document.getElementById('card').getContext('2d').getImageData(0, 0, 640, 400).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(text);
  });
  return Buffer.from(data, 'base64');
}

// Where a picture of width x height, the intro scaled to it, differs from
// the intro in its rows [from, to) (the intro's sky and name are the
// backdrop of the page's own screens).
function differencesFromIntro(picture, from, to, width = 640, height = 400) {
  let count = 0;
  for (let y = from; y < to; ++y)
    for (let x = 0; x < width; ++x) {
      const source = 320 * Math.floor((200 * y) / height) + Math.floor((320 * x) / width);
      for (let c = 0; c < 3; ++c) if (picture[3 * (width * y + x) + c] !== intro.rgb[3 * source + c]) ++count;
    }
  return count;
}

async function openFailing(url) {
  const context = await suite.newContext();
  const tab = await context.newTab();
  await tab.page.goto(url, { waitUntil: 'commit' });
  await tab.waitFor(() => window.drophaven && window.drophaven.state === 'failed' &&
    window.drophaven.card && window.drophaven.card.backdrop, null, 'the page to say it failed');
  const status = await tab.evaluate(() => window.drophaven);
  return { context, tab, status };
}

test('while the files load, the page shows the name and a bar as far as they have come', async () => {
  suite.server.hold('drophaven.data');
  // At 1600 x 1200 each pixel of the 320 x 200 intro is 5 x 6 of the screen.
  const context = await suite.newContext({ viewport: { width: 1600, height: 1200 } });
  const tab = await context.newTab();
  await tab.page.goto(suite.url, { waitUntil: 'commit' });
  await tab.waitFor(() => {
    const d = window.drophaven;
    return d && d.state === 'loading' && d.progress > 0 && document.getElementById('backdrop').complete &&
      getComputedStyle(document.getElementById('loading')).visibility === 'visible';
  }, null, 'the loading screen with part of the files');
  const { progress } = await tab.evaluate(() => window.drophaven);
  assert.ok(progress > 0 && progress < 1, `part loaded: ${progress}`);
  assert.equal(await tab.page.locator('#loading').getAttribute('aria-valuenow'), String(Math.floor(100 * progress)));
  const shot = decodePng(await tab.page.screenshot());
  assert.equal(differencesFromIntro(shot.rgb, 0, 396, 1600, 1200), 0, 'the intro\'s sky and name at the top');
  // The bar's middle row, inside its frame and gap (x 310 to 1290): gold as
  // far as the bytes have come, then the dark of an empty hole.
  const at = (x) => shot.rgb.subarray(3 * (1600 * 480 + x), 3 * (1600 * 480 + x) + 3);
  const gold = (x) => at(x)[0] > 2 * at(x)[2];
  let filled = 0;
  while (filled < 980 && gold(310 + filled)) ++filled;
  assert.ok(Math.abs(filled - 980 * progress) <= 1, `filled ${filled} of 980 for ${progress}`);
  assert.ok(!gold(1289) && at(1289)[2] > at(1289)[0], 'the rest is dark');

  suite.server.release();
  const game = new Game(tab);
  await game.settled();
  const status = await game.status();
  assert.deepEqual([status.state, status.progress], ['running', 1]);
  assert.equal(await tab.page.locator('#loading').isVisible(), false);
  assert.deepEqual(tab.errors, []);
  await context.close();
});

test('opened from disk, the site says to open the single file or serve the folder, and where the file is', async () => {
  const { context, tab, status } = await openFailing(pathToFileURL(path.join(site, 'index.html')).href);
  assert.match(status.card.words, /^The game cannot load from disk\n/);
  assert.match(status.card.words, /Open drophaven\.html, or serve this folder \(\.\/play\.sh web\)\./);
  assert.match(status.card.words, /beside this folder, not in it:\n(.*)$/);
  assert.equal(status.card.words.match(/not in it:\n(.*)$/)[1], path.resolve(singleFile));
  assert.ok(fs.existsSync(path.resolve(singleFile)));
  assert.equal(differencesFromIntro(await cardPixels(tab), 0, 132), 0, 'in the game\'s own look');
  await context.close();
});

const wasm = fs.readFileSync(path.join(site, 'drophaven.wasm'));
const data = fs.readFileSync(path.join(site, 'drophaven.data'));
const damaged = [
  ['drophaven.wasm', null, /^drophaven\.wasm is missing from the site\.$/m],
  ['drophaven.js', null, /^drophaven\.js is missing from the site\.$/m],
  ['drophaven.data', data.subarray(0, 1000),
    new RegExp(`^drophaven\\.data is damaged: it holds 1000 bytes where this page needs ${data.length}\\.$`, 'm')],
  ['drophaven.wasm', Buffer.alloc(wasm.length, 7), /^drophaven\.wasm is damaged: .+\.$/m],
  ['drophaven.data', Buffer.concat([Buffer.from('NOTDATA\n'), data.subarray(8)]),
    /^drophaven\.data is damaged: it is not a file of the game's files\.$/m],
  ['drophaven.js', Buffer.from('console.log("not the module");'),
    /^drophaven\.js is damaged: it does not hold the game's module\.$/m],
];

test('a file missing or damaged is named, and the page says what to do', async () => {
  for (const [name, bytes, says] of damaged) {
    suite.server.replace(name, bytes);
    const { context, tab, status } = await openFailing(suite.url);
    assert.match(status.card.words, /^The game could not load\n/, name);
    assert.match(status.card.words, says);
    assert.match(status.card.words, /reload the page\.$/);
    // A click does not start the same failure again.
    const runs = status.runs;
    await tab.page.mouse.click(100, 100);
    assert.deepEqual(await tab.evaluate(() => [window.drophaven.state, window.drophaven.runs]), ['failed', runs]);
    await context.close();
    suite.server.reset();
  }
});
