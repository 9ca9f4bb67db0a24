// The page's first seconds: while the code and files load it shows the
// game's name and how far it has got, in the game's own look; when they
// cannot load it says why and what to do, naming the file at fault.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, afterEach, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import { Game, openSuite, pictureColours, singleFile, site, unpackGameFiles } from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());
afterEach(() => suite.server.reset());

const files = unpackGameFiles();
const intro = pictureColours(files['Intro.dph'], files['intro.pal']);

// The page's own screen as it stands: 640 x 400, 8-bit red, green, blue.
async function cardPixels(tab) {
  const data = await tab.evaluate(() => {
    const rgba = document.getElementById('card').getContext('2d').getImageData(0, 0, 640, 400).data;
    let text = '';
    for (let i = 0; i < rgba.length; i += 4) text += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    return btoa(text);
  });
  return Buffer.from(data, 'base64');
}

// Where the card differs from the intro picture doubled, in its rows
// [from, to) (the intro's sky and name are the card's backdrop).
function differencesFromIntro(card, from, to) {
  let count = 0;
  for (let y = from; y < to; ++y)
    for (let x = 0; x < 640; ++x)
      for (let c = 0; c < 3; ++c)
        if (card[3 * (640 * y + x) + c] !== intro.rgb[3 * (320 * (y >> 1) + (x >> 1)) + c]) ++count;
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
  const context = await suite.newContext({ viewport: { width: 800, height: 600 } });
  const tab = await context.newTab();
  await tab.page.goto(suite.url, { waitUntil: 'commit' });
  await tab.waitFor(() => {
    const d = window.drophaven;
    return d && d.state === 'loading' && d.card && d.card.backdrop && d.card.bar > 0;
  }, null, 'the loading screen with part of the files');
  const { progress, card } = await tab.evaluate(() => window.drophaven);
  assert.ok(progress > 0 && progress < 1, `part loaded: ${progress}`);
  assert.equal(card.words, `Loading ${Math.floor(100 * card.bar)}%`);
  const pixels = await cardPixels(tab);
  assert.equal(differencesFromIntro(pixels, 0, 132), 0, 'the intro\'s sky and name at the top');
  // The bar's middle row: the filled part in one colour, then the rest.
  const { x, y, width, height } = card.barBox;
  const row = (at) => pixels.subarray(3 * (640 * (y + height / 2) + x + at), 3 * (640 * (y + height / 2) + x + at) + 3);
  let filled = 0;
  while (filled < width - 8 && row(4 + filled).equals(row(4))) ++filled;
  assert.equal(filled, card.barFilled);
  assert.equal(filled, Math.round((width - 8) * card.bar));
  assert.ok(row(4)[0] > row(4)[2], 'the bar fills in gold');

  suite.server.release();
  const game = new Game(tab);
  await game.settled();
  const status = await game.status();
  assert.deepEqual([status.state, status.progress, status.card], ['running', 1, null]);
  assert.equal(await tab.page.locator('#card').isVisible(), false);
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
    await tab.page.mouse.click(100, 100);
    assert.deepEqual(await tab.evaluate(() => [window.drophaven.state, window.drophaven.runs]), ['failed', 0]);
    await context.close();
    suite.server.reset();
  }
});
