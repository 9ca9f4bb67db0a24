// The settings file lives in the browser's local storage: written when the
// game ends normally and when the page is left, read when it starts.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  Game, SettingsKey, clickScript, differingTiles, dumpColours, openSuite, runHeadless,
  settingsBytes,
} from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());

const Intro = [160, 100], SettingsButton = [55, 150], Back = [275, 180];
const ColumnsUp = [10, 22], RowsUp = [30, 52], LevelUp = [70, 112];

async function clicks(game, points) {
  for (const [x, y] of points) await game.click(x, y);
}

// The settings view as the headless runner shows it for this data.dph.
function settingsView(settings) {
  const run = runHeadless(clickScript([Intro, SettingsButton]) + 'reads 3\ndump view\n', { settings });
  return dumpColours(run.files.view);
}

test('settings changed in the page are kept after a reload and after closing the tab', async () => {
  const context = await suite.browser.newContext({ viewport: { width: 800, height: 600 } });
  const first = await Game.open(context, suite.url);
  await clicks(first, [Intro, SettingsButton, ColumnsUp, ColumnsUp, LevelUp, Back]);
  await first.page.reload();
  await first.settled();
  const afterReload = settingsBytes({ columns: 9, level: 2 });
  assert.deepEqual(await first.storedSettings(), afterReload, 'leaving the page saved them');
  await clicks(first, [Intro, SettingsButton]);
  assert.deepEqual(differingTiles(await first.shown(), settingsView(afterReload)), []);

  await clicks(first, [RowsUp, Back]);
  await first.page.close();
  const second = await Game.open(context, suite.url);
  const afterClose = settingsBytes({ columns: 9, rows: 7, level: 2 });
  await second.page.waitForFunction(([key, value]) => localStorage.getItem(key) === value,
    [SettingsKey, afterClose.toString('base64')]);
  await clicks(second, [Intro, SettingsButton]);
  assert.deepEqual(differingTiles(await second.shown(), settingsView(afterClose)), []);
  assert.deepEqual([...first.errors, ...second.errors], []);
  await context.close();
});

test('a stored value that is not a settings file starts with the defaults', async () => {
  const context = await suite.browser.newContext();
  await context.addInitScript((key) => {
    if (!sessionStorage.getItem('seeded')) localStorage.setItem(key, '%% not base64 %%');
    sessionStorage.setItem('seeded', '1');
  }, SettingsKey);
  const game = await Game.open(context, suite.url);
  await clicks(game, [Intro, SettingsButton]);
  assert.deepEqual(differingTiles(await game.shown(), settingsView(null)), []);
  await game.press('Escape');
  assert.deepEqual(await game.storedSettings(), settingsBytes(), 'the normal end wrote the defaults');
  await context.close();
});

test('a browser that refuses storage still plays, and says the settings were not kept', async () => {
  const context = await suite.browser.newContext();
  await context.addInitScript(() => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('storage is off', 'SecurityError');
      },
    });
  });
  const game = await Game.open(context, suite.url);
  await clicks(game, [Intro, SettingsButton, ColumnsUp, Back]);
  await game.press('Escape');
  const status = await game.status();
  assert.equal(status.state, 'ended');
  assert.equal(status.exitCode, 0);
  assert.equal(status.settingsKept, false);
  assert.match(await game.page.locator('#note').textContent(), /did not let the page keep the settings/);
  assert.deepEqual(game.errors, []);
  await context.close();
});
