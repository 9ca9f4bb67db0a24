// How a run ends in the page: the page's own screen shows the game's
// closing lines after a normal end, the report and its exit code after any
// other, and a click or a key plays again.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  Game, differingTiles, openSuite, pictureColours, settingsBytes, unpackGameFiles,
} from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());

const files = unpackGameFiles();
const intro = pictureColours(files['Intro.dph'], files['intro.pal']);
const PlayAgain = 'Click or press a key to play again';

async function ended(game) {
  const status = await game.status();
  assert.equal(status.state, 'ended');
  const shown = await game.tab.evaluate(() => ['card', 'screen'].map((id) =>
    getComputedStyle(document.getElementById(id)).display !== 'none'));
  assert.deepEqual(shown, [true, false], 'the page\'s own screen shows, the picture does not');
  assert.equal(await game.page.locator('#message').textContent(), status.card.words);
  return status;
}

test('Esc ends with the closing lines and no exit code; a key plays again, a click once more', async () => {
  const context = await suite.newContext();
  const game = await Game.open(context, suite.url);
  await game.press('Escape');   // read by the menu's first frame
  const end = await ended(game);
  const signOff = ['Thanks for playing Drophaven.', 'Drophaven is made by the Drophaven developers.'];
  assert.deepEqual(end.lines, signOff);
  assert.equal(end.exitCode, 0);
  assert.equal(end.card.words, [...signOff, '', PlayAgain].join('\n'));

  await game.page.keyboard.press('x');
  await game.tab.waitFor(() => window.drophaven.runs === 2, null, 'a second run');
  await game.settled();
  assert.equal((await game.status()).state, 'running');
  assert.deepEqual(differingTiles(await game.shown(), intro), [], 'the intro again');
  assert.equal(await game.page.locator('#card').isVisible(), false);

  await game.click(160, 100);
  await game.click(310, 10);   // Quit
  assert.equal((await ended(game)).exitCode, 0);
  await game.page.mouse.click(100, 100);
  await game.tab.waitFor(() => window.drophaven.runs === 3, null, 'a third run');
  await game.settled();
  assert.deepEqual(differingTiles(await game.shown(), intro), []);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('Ctrl+C is the break key: the report "^C" and exit code 255; the settings stay as they were', async () => {
  const context = await suite.newContext();
  const stored = settingsBytes({ columns: 5, run: 3 });
  const game = await Game.open(context, suite.url, { settings: stored });
  await game.clicks([[160, 100], [55, 150], [10, 22], [275, 180]]);
  await game.press('Control+c');
  const end = await ended(game);
  assert.deepEqual(end.lines, ['^C']);
  assert.equal(end.card.words, ['^C', '', 'The game ended with exit code 255.', '', PlayAgain].join('\n'));
  assert.deepEqual(await game.storedSettings(), stored);
  assert.deepEqual(game.errors, []);
  await context.close();
});
