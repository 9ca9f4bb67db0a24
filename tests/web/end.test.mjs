// How a run ends in the page: the console's last lines and the exit code,
// and a click or a key plays again.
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

async function ended(game) {
  const status = await game.status();
  assert.equal(status.state, 'ended');
  return {
    status,
    lines: await game.page.locator('#lines').textContent(),
    code: await game.page.locator('#code').textContent(),
    visible: await game.page.locator('#end').isVisible(),
  };
}

test('Esc ends with the sign-off and exit code 0; a key plays again, a click once more', async () => {
  const context = await suite.browser.newContext();
  const game = await Game.open(context, suite.url);
  await game.press('Escape');   // read by the menu's first frame
  const end = await ended(game);
  assert.deepEqual(end.status.lines, ['Thanks for playing Drophaven.', 'Drophaven is made by the Drophaven developers.']);
  assert.equal(end.lines, end.status.lines.join('\n'));
  assert.equal(end.code, 'Exit code 0.');
  assert.ok(end.visible);

  await game.page.keyboard.press('x');
  await game.page.waitForFunction(() => window.drophaven.runs === 2);
  await game.settled();
  assert.equal((await game.status()).state, 'running');
  assert.deepEqual(differingTiles(await game.shown(), intro), [], 'the intro again');
  assert.equal(await game.page.locator('#end').isVisible(), false);

  await game.click(160, 100);
  await game.click(310, 10);   // Quit
  assert.equal((await ended(game)).status.exitCode, 0);
  await game.page.mouse.click(100, 100);
  await game.page.waitForFunction(() => window.drophaven.runs === 3);
  await game.settled();
  assert.deepEqual(differingTiles(await game.shown(), intro), []);
  assert.deepEqual(game.errors, []);
  await context.close();
});

test('Ctrl+C is the break key: "^C", exit code 255, and the settings stay as they were', async () => {
  const context = await suite.browser.newContext();
  const stored = settingsBytes({ columns: 5, run: 3 });
  const game = await Game.open(context, suite.url, { settings: stored });
  for (const [x, y] of [[160, 100], [55, 150], [10, 22], [275, 180]]) await game.click(x, y);
  await game.press('Control+c');
  const end = await ended(game);
  assert.deepEqual(end.status.lines, ['^C']);
  assert.equal(end.code, 'Exit code 255.');
  assert.deepEqual(await game.storedSettings(), stored);
  assert.deepEqual(game.errors, []);
  await context.close();
});
