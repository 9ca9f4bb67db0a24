// The page starts the game: the intro exactly as its files give it, in the
// site and in the single file from disk; a click or a tap goes on.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { pathToFileURL } from 'node:url';
import {
  Game, clickScript, differingTiles, dumpColours, openSuite, pictureColours, runHeadless,
  singleFile, unpackGameFiles,
} from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());

const files = unpackGameFiles();
const intro = pictureColours(files['Intro.dph'], files['intro.pal']);

async function expectIntro(game) {
  const status = await game.status();
  assert.equal(status.state, 'running');
  assert.equal(status.waiting, 'input', 'the intro waits for the player');
  assert.deepEqual(differingTiles(await game.shown(), intro), [], 'the intro is Intro.dph in intro.pal');
}

test('the intro shows Intro.dph in intro.pal exactly, and a click goes on to the menu', async () => {
  const context = await suite.newContext({ viewport: { width: 800, height: 600 } });
  const game = await Game.open(context, suite.url);
  await expectIntro(game);
  await game.click(160, 100);
  await game.moveTo(300, 120);
  const expected = runHeadless(clickScript([[160, 100]]) + 'mouse 300 120\nreads 3\ndump menu\n');
  assert.deepEqual(differingTiles(await game.shown(), dumpColours(expected.files.menu)), []);
  assert.deepEqual(game.errors, []);
  await context.close();
});

// The program has no timers: waiting in the menu it costs nothing until
// the player does something, however many frames the browser shows.
test('idle in the menu, the program waits for input and nothing wakes it', async () => {
  const context = await suite.newContext({ viewport: { width: 800, height: 600 } });
  const game = await Game.open(context, suite.url);
  await game.click(160, 100);
  await game.moveTo(200, 150);
  const waits = (await game.status()).waits;
  await game.tab.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const count = () => (++frames === 30 ? resolve() : requestAnimationFrame(count));
    requestAnimationFrame(count);
  }));
  const status = await game.status();
  assert.deepEqual([status.state, status.waiting, status.waits], ['running', 'input', waits]);
  await context.close();
});

test('the single file plays from disk', async () => {
  const context = await suite.newContext({ viewport: { width: 640, height: 480 } });
  const game = await Game.open(context, pathToFileURL(singleFile).href);
  await expectIntro(game);
  await game.click(160, 100);
  await game.click(290, 10);   // the help
  const status = await game.status();
  assert.equal((await game.shown()).width, 640, 'the help is the text screen');
  assert.equal(status.state, 'running');
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('a tap is a press and a release where the finger touches', async () => {
  const context = await suite.newContext({
    viewport: { width: 480, height: 360 }, hasTouch: true, isMobile: true,
  });
  const game = await Game.open(context, suite.url);
  const tap = async (x, y) => {
    const before = (await game.status()).received;
    const [px, py] = await game.point(x, y);
    await game.page.touchscreen.tap(px, py);
    await game.received(before + 2);
    await game.settled();
  };
  await tap(160, 100);   // past the intro
  await tap(55, 150);    // Settings
  const expected = runHeadless(clickScript([[160, 100], [55, 150]]) + 'reads 3\ndump settings\n');
  assert.deepEqual(differingTiles(await game.shown(), dumpColours(expected.files.settings)), []);
  // The help has no pointer: there a tap is Esc, and a phone gets back.
  await tap(290, 10);
  assert.equal((await game.shown()).width, 640);
  await tap(160, 100);
  assert.equal((await game.shown()).width, 320);
  assert.equal((await game.status()).state, 'running');
  await context.close();
});
