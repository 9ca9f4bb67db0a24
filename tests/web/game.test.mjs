// Whole games in the page, each compared region by region with the
// headless runner playing the same moves (one the player wins is among the
// cases every engine plays, cases.mjs).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  Game, clickScript, differingTiles, dumpColours, openSuite, runHeadless, settingsBytes,
} from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());

// The picture x at the middle of a column: the board stands centred, 20
// pixels a column.
const columnX = (columns, column) => 160 - Math.floor(columns / 2) * 20 + 20 * column - 10;

async function playGame({ settings, columns, moves, viewport }) {
  const context = await suite.newContext({ viewport });
  const game = await Game.open(context, suite.url, { settings });
  const clicks = [[160, 100], [280, 180], ...moves.map((c) => [columnX(columns, c), 100])];
  await game.clicks(clicks);
  const expected = runHeadless(clickScript(clicks) + 'reads 4\ndump end\n', { settings });
  const differences = differingTiles(await game.shown(), dumpColours(expected.files.end));
  assert.deepEqual(game.errors, []);
  await context.close();
  return differences;
}

test('a drawn game looks as in the headless runner', async () => {
  const differences = await playGame({
    settings: settingsBytes({ columns: 3, rows: 3, run: 3 }), columns: 3, moves: [1, 2, 3, 1, 2],
    viewport: { width: 700, height: 400 },   // bars beside the picture
  });
  assert.deepEqual(differences, []);
});
