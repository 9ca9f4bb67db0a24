// The page's cases that every engine must pass alike (chromium.test.mjs,
// firefox.test.mjs, webkit.test.mjs each run this table in theirs): the
// settings file in local storage however the page is left, and a whole game
// compared with the headless runner. The settings a page keeps are always
// what the program's normal end writes: the runner, played the same clicks
// and closed, writes the bytes expected.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, test } from 'node:test';
import { temporaryProfile } from './engines.mjs';
import {
  Game, SettingsKey, clickScript, differingTiles, dumpColours, openSuite, runHeadless,
  settingsBytes, storedIn,
} from './support.mjs';

const Intro = [160, 100], SettingsButton = [55, 150], Back = [275, 180];
const ColumnsUp = [10, 22], RowsUp = [30, 52], LevelUp = [70, 112];
const Changes = [Intro, SettingsButton, ColumnsUp, ColumnsUp, ColumnsUp, Back];

// What the normal end writes after these clicks, from these settings.
function writtenAfter(points, settings) {
  return runHeadless(clickScript(points) + 'close\n', { settings }).files['data.dph'];
}

// The settings view as the headless runner shows it for this data.dph.
function settingsView(settings) {
  const run = runHeadless(clickScript([Intro, SettingsButton]) + 'reads 3\ndump view\n', { settings });
  return dumpColours(run.files.view);
}

async function showsSettings(game, settings) {
  await game.clicks([Intro, SettingsButton]);
  assert.deepEqual(differingTiles(await game.shown(), settingsView(settings)), [],
    'the settings view shows the kept settings');
}

const cases = [
  ['settings changed and the tab closed at once are there in a new tab', async (suite) => {
    const context = await suite.newContext();
    const first = await Game.open(context, suite.url);
    await first.clicks(Changes);
    const next = await context.newTab();
    await first.tab.close();
    const second = await Game.open(context, suite.url, { tab: next });
    const expected = writtenAfter(Changes);
    assert.deepEqual(await second.storedSettings(), expected);
    await showsSettings(second, expected);
    assert.deepEqual([...first.errors, ...second.errors], []);
    await context.close();
  }],

  ['settings changed are there after a reload', async (suite) => {
    const context = await suite.newContext();
    const game = await Game.open(context, suite.url);
    const changes = [Intro, SettingsButton, RowsUp, LevelUp, Back];
    await game.clicks(changes);
    await game.reload();
    const expected = writtenAfter(changes);
    assert.deepEqual(await game.storedSettings(), expected);
    await showsSettings(game, expected);
    await context.close();
  }],

  // A phone that puts the browser away may end the page with no event at
  // all: the settings are kept the moment they change.
  ['settings are kept as they change, before the page is left', async (suite) => {
    const context = await suite.newContext();
    const game = await Game.open(context, suite.url);
    await game.clicks([Intro, SettingsButton, LevelUp]);
    const other = await context.newTab();
    await other.goto(new URL('blank', suite.url).href);
    assert.deepEqual(await storedIn(other), writtenAfter([Intro, SettingsButton, LevelUp]));
    await game.tab.front();
    await game.clicks([LevelUp, Back]);
    assert.deepEqual(await storedIn(other), writtenAfter([Intro, SettingsButton, LevelUp, LevelUp, Back]));
    assert.equal((await game.status()).state, 'running');
    await context.close();
  }],

  ['settings changed are there after the browser is closed', async (suite) => {
    if (!suite.engine.keepsProfile) return 'skip';
    const profile = temporaryProfile();
    let browser = await suite.engine.launch({ profile });
    try {
      const game = await Game.open(await browser.newContext(), suite.url);
      await game.clicks(Changes);
      await browser.close();
      browser = await suite.engine.launch({ profile });
      const again = await Game.open(await browser.newContext(), suite.url);
      assert.deepEqual(await again.storedSettings(), writtenAfter(Changes));
    } finally {
      // Closed twice is closed.
      await browser.close().catch(() => {});
      fs.rmSync(profile, { recursive: true, force: true });
    }
  }],

  ['the break key after a change leaves the settings as they were', async (suite) => {
    const context = await suite.newContext();
    const stored = settingsBytes({ columns: 5, run: 3 });
    const game = await Game.open(context, suite.url, { settings: stored });
    await game.clicks(Changes);
    await game.press('Control+c');
    const status = await game.status();
    assert.deepEqual([status.state, status.exitCode, status.lines], ['ended', 255, ['^C']]);
    assert.deepEqual(await game.storedSettings(), stored);
    await context.close();
  }],

  ['a tab that changed nothing leaves what another tab kept', async (suite) => {
    const context = await suite.newContext();
    const idle = await Game.open(context, suite.url, { settings: settingsBytes() });
    const busy = await Game.open(context, suite.url);
    await busy.clicks(Changes);
    await idle.tab.front();
    await idle.press('Escape');
    assert.equal((await idle.status()).state, 'ended');
    assert.deepEqual(await idle.storedSettings(), writtenAfter(Changes));
    await context.close();
  }],

  ['a stored value that is not a settings file starts with the defaults', async (suite) => {
    const context = await suite.newContext();
    const tab = await context.newTab();
    await tab.goto(new URL('blank', suite.url).href);
    await tab.evaluate((key) => localStorage.setItem(key, '%% not base64 %%'), SettingsKey);
    const game = await Game.open(context, suite.url, { tab });
    await showsSettings(game, null);
    await game.press('Escape');
    assert.deepEqual(await game.storedSettings(), settingsBytes(), 'the normal end wrote the defaults');
    await context.close();
  }],

  ['a browser that refuses storage still plays, and says the settings were not kept', async (suite) => {
    suite.server.prelude(`Object.defineProperty(window, 'localStorage', { get() {
      throw new DOMException('storage is off', 'SecurityError'); } });`);
    try {
      const context = await suite.newContext();
      const game = await Game.open(context, suite.url);
      await game.clicks([Intro, SettingsButton, ColumnsUp, Back]);
      await game.press('Escape');
      const status = await game.status();
      assert.deepEqual([status.state, status.exitCode, status.settingsKept], ['ended', 0, false]);
      assert.match(status.card.words, /did not let the page keep the settings/);
      assert.deepEqual(game.errors, []);
      await context.close();
    } finally {
      suite.server.reset();
    }
  }],

  // Against level 1 on the standard board these eight moves win with four
  // in a row across the bottom; they are played once the page has warmed up
  // the search in a copy of its own, which leaves the game as it was.
  ['a game the player wins looks as in the headless runner', async (suite) => {
    const context = await suite.newContext({ viewport: { width: 1024, height: 768 } });
    const settings = settingsBytes();
    const game = await Game.open(context, suite.url, { settings });
    await game.tab.waitFor(() => typeof window.drophaven.warmUp === 'string', null, 'the search warmed up');
    assert.equal((await game.status()).warmUp, 'done');
    const columnX = (column) => 160 - Math.floor(7 / 2) * 20 + 20 * column - 10;
    const clicks = [Intro, [280, 180], ...[1, 4, 4, 2, 2, 1, 3, 3].map((c) => [columnX(c), 100])];
    await game.clicks(clicks);
    const expected = runHeadless(clickScript(clicks) + 'reads 4\ndump end\n', { settings });
    assert.deepEqual(differingTiles(await game.shown(), dumpColours(expected.files.end)), []);
    assert.deepEqual(game.errors, []);
    await context.close();
  }],
];

export function runCases(engine) {
  let suite;
  // What a case opened is closed after it, whether it passed or not.
  const open = new Set();
  before(async () => {
    suite = await openSuite(engine);
    const newContext = suite.newContext;
    suite.newContext = async (options) => {
      const context = await newContext(options);
      const close = context.close;
      context.close = () => (open.delete(context), close());
      open.add(context);
      return context;
    };
  });
  after(() => suite.close());
  for (const [name, run] of cases)
    test(`${engine.name}: ${name}`, async (t) => {
      try {
        if ((await run(suite)) === 'skip') t.skip(`${engine.name}'s driver keeps no profile`);
      } finally {
        for (const context of open) await context.close();
      }
    });
}
