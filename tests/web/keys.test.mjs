// The keyboard in the page: the help scrolled as in the headless runner,
// the page's own key actions given way, the browser's left alone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Game, clickScript, decodePng, differingTiles, openSuite, runHeadless } from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());

test('the help scrolls as in the headless runner, in the text screen at 640 x 400', async () => {
  const context = await suite.newContext({ viewport: { width: 1280, height: 960 } });
  const game = await Game.open(context, suite.url);
  await game.click(160, 100);
  await game.click(290, 10);
  for (const key of ['PageDown', 'ArrowDown', 'ArrowDown', 'PageDown', 'ArrowUp']) await game.press(key);
  const expected = runHeadless(clickScript([[160, 100], [290, 10]]) +
    'key pgdn\nkey down\nkey down\nkey pgdn\nkey up\nscreen help.png\n');
  assert.deepEqual(differingTiles(await game.shown(), decodePng(expected.files['help.png']), 80), []);
  const cursor = await game.page.locator('#screen').evaluate((c) => c.style.cursor);
  assert.equal(cursor, 'default', 'the system pointer shows over the text screen');
  await game.press('Escape');   // back to the menu
  assert.equal((await game.shown()).width, 320);
  assert.equal((await game.status()).state, 'running');
  await context.close();
});

test('keys the game takes do not scroll the page; the browser keeps its own', async () => {
  const context = await suite.newContext({ viewport: { width: 800, height: 600 } });
  const game = await Game.open(context, suite.url);
  await game.click(160, 100);
  // A page that could scroll, and a record of what each key's default became.
  await game.page.evaluate(() => {
    document.documentElement.style.overflow = 'auto';
    document.body.style.overflow = 'visible';
    document.body.style.height = '5000px';
    window.keyDefaults = [];
    window.addEventListener('keydown', (event) => {
      window.keyDefaults.push([event.key, event.defaultPrevented]);
      event.preventDefault();   // so that F5 and Ctrl+R do not leave the test
    });
  });
  const taken = ['ArrowDown', 'PageDown', 'Space', 'End', 'ArrowUp', 'Home', 'Tab', 'Backspace'];
  for (const key of taken) await game.press(key);
  assert.equal(await game.page.evaluate(() => window.scrollY), 0);
  const left = ['F5', 'F11', 'F12', 'Control+r', 'Control+l'];
  for (const key of left) await game.press(key);
  const defaults = await game.page.evaluate(() => window.keyDefaults);
  assert.deepEqual(defaults.filter(([key]) => key !== 'Control').map(([, prevented]) => prevented),
    [...taken.map(() => true), ...left.map(() => false)]);
  // The page itself can scroll: nothing but the game held it still.
  assert.equal(await game.page.evaluate(() => (window.scrollTo(0, 300), window.scrollY)), 300);
  assert.equal((await game.status()).state, 'running');
  await context.close();
});

test('Alt+Enter switches full screen and back, and types nothing', async () => {
  const context = await suite.newContext({ viewport: { width: 900, height: 500 } });
  const game = await Game.open(context, suite.url);
  const box = () => game.page.locator('#screen').boundingBox();
  await game.page.keyboard.press('Alt+Enter');
  await game.page.waitForFunction(() => document.fullscreenElement !== null);
  await game.page.keyboard.press('Alt+Enter');
  await game.page.waitForFunction(() => document.fullscreenElement === null);
  await game.settled();
  const { x, y, width, height } = await box();
  assert.deepEqual([x, y, width, height], [117, 0, 666, 500], 'the largest 4:3 picture, centred');
  const status = await game.status();
  assert.equal(status.shown, 2, 'still the intro: no key reached the game');
  assert.equal(status.state, 'running');
  await context.close();
});
