// What the page tells the player beside the picture: its title and a live
// region a screen reader announces, on every screen and after a won, a lost
// and a drawn game; the help by the wheel, a click and a tap, each picture
// the headless runner's for the same keys, and opened by a double click;
// and a phone or a tablet, upright
// and on its side, in Chromium's device emulation: the picture the largest
// 4:3 rectangle above the status, and a tap on the picture pixel under the
// finger.
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import {
  Game, clickScript, decodePng, differingTiles, dumpColours, openSuite, runHeadless, settingsBytes,
} from './support.mjs';

const { devices } = createRequire(import.meta.url)('playwright-core');

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());

const Intro = [160, 100], Play = [280, 180], SettingsButton = [55, 150], Help = [290, 10];
const Back = [275, 180];
const Menu = 'Drophaven - Menu', Settings = 'Drophaven - Settings';
const HelpTitle = 'Drophaven - Help - wheel or arrows scroll, click or Esc returns';

// What the page says: its title, the live region's words, the status below
// the picture.
function told(game) {
  return game.page.evaluate(() => ({
    title: document.title,
    said: document.getElementById('announce').textContent,
    headline: document.getElementById('headline').textContent,
    details: document.getElementById('details').textContent,
  }));
}

async function expectTold(game, title, said) {
  const now = await told(game);
  assert.equal(now.title, title);
  if (said instanceof RegExp) assert.match(now.said, said);
  else if (said !== undefined) assert.equal(now.said, said);
}

// The turn of the wheel, one event a notch (positive: towards the player).
async function wheel(game, notches) {
  const before = (await game.status()).received;
  const step = Math.sign(notches) * 100;
  for (let i = 0; i < Math.abs(notches); ++i) await game.page.mouse.wheel(0, step);
  await game.received(before + Math.abs(notches));
  await game.settled();
}

// A finger on the middle of picture pixel (x, y), lifted where it touched.
async function tap(game, x, y) {
  const before = (await game.status()).received;
  const [px, py] = await game.point(x, y);
  await game.page.touchscreen.tap(px, py);
  await game.received(before + 2);
  await game.settled();
}

const columnX = (column) => 140 + 20 * (column - 1) + 10;

test('the title and the live region say each screen, each turn and how each game ended', async () => {
  const context = await suite.newContext({ viewport: { width: 1024, height: 768 } });
  const game = await Game.open(context, suite.url, { settings: settingsBytes({ columns: 3, rows: 3, run: 3 }) });
  await expectTold(game, 'Drophaven', '');
  await game.click(...Intro);
  await expectTold(game, Menu, 'Menu.');
  await game.click(...SettingsButton);
  await expectTold(game, Settings, 'Settings.');
  await game.click(...Help);
  await expectTold(game, HelpTitle, 'Help: wheel or arrows scroll, click or Esc returns.');
  await game.press('Escape');
  await expectTold(game, Settings, 'Settings.');
  await game.click(...Back);
  await expectTold(game, Menu);

  const turn = 'Drophaven - Your turn (3 x 3, three in a row, level 1)';
  await game.click(...Play);
  await expectTold(game, turn, 'A new game, 3 x 3, three in a row, level 1. Your turn.');
  await game.click(columnX(1), 40);
  await expectTold(game, turn, 'You dropped in column 1. The computer dropped in column 3. Your turn.');
  for (const column of [3, 2, 2]) await game.click(columnX(column), 40);
  await expectTold(game, turn);
  await game.click(columnX(2), 40);
  await expectTold(game, 'Drophaven - You won', 'You dropped in column 2. You won.');
  await game.click(...Back);

  await game.click(...Play);
  for (const column of [1, 1, 2]) await game.click(columnX(column), 40);
  await expectTold(game, 'Drophaven - The computer won',
    'You dropped in column 2. The computer dropped in column 2. The computer won.');
  await game.click(...Back);

  await game.click(...Play);
  for (const column of [1, 2, 3, 1, 2]) await game.click(columnX(column), 40);
  await expectTold(game, 'Drophaven - Draw', 'You dropped in column 2. Draw.');
  await game.click(...Back);
  await expectTold(game, Menu, 'Menu.');

  const region = await game.page.evaluate(() => {
    const element = document.getElementById('announce');
    return [element.getAttribute('role'), element.getAttribute('aria-live'),
      element.closest('#stage') === null];
  });
  assert.deepEqual(region, ['status', 'polite', true], 'a polite live region of its own');
  await game.press('Escape');
  assert.equal((await game.status()).state, 'ended');
  await expectTold(game, 'Drophaven', '');
  assert.deepEqual(game.errors, []);
  await context.close();
});

// The runner's pictures of the help after these keys, and of the menu after
// its Esc.
function helpByKeys(points, keys) {
  const run = runHeadless(clickScript(points) + keys.map((k) => `key ${k}\n`).join('') +
    'screen help.png\nkey esc\nreads 1\ndump after\nclose\n');
  return { help: decodePng(run.files['help.png']), after: dumpColours(run.files.after) };
}

test('the help scrolls a line a notch of the wheel and a click leaves it, as the keys do', async () => {
  const context = await suite.newContext({ viewport: { width: 1024, height: 768 } });
  const game = await Game.open(context, suite.url);
  await game.clicks([Intro, Help]);
  await wheel(game, 3);
  await wheel(game, -1);
  const expected = helpByKeys([Intro, Help], ['down', 'down', 'down', 'up']);
  assert.deepEqual(differingTiles(await game.shown(), expected.help, 80), []);
  await game.click(...Help);   // where the pointer is: the click moves nothing
  await expectTold(game, Menu);
  assert.deepEqual(differingTiles(await game.shown(), expected.after), []);
  await wheel(game, 2);
  assert.deepEqual(differingTiles(await game.shown(), expected.after), [], 'the menu reads no wheel');
  assert.deepEqual(game.errors, []);
  await context.close();
});

// A double click on Help: its second press (the browser counts it the
// second) lands on the help's text screen and leaves nothing there.
test('a double click on Help leaves the help open until a click of its own', async () => {
  const context = await suite.newContext({ viewport: { width: 1024, height: 768 } });
  const game = await Game.open(context, suite.url);
  await game.clicks([Intro, Help]);
  const before = (await game.status()).received;
  await game.page.mouse.down({ clickCount: 2 });
  await game.page.mouse.up({ clickCount: 2 });
  await game.received(before + 2);
  await game.settled();
  await expectTold(game, HelpTitle);
  const expected = helpByKeys([Intro, Help], []);
  assert.deepEqual(differingTiles(await game.shown(), expected.help, 80), []);
  await game.click(...Help);
  await expectTold(game, Menu);
  assert.deepEqual(differingTiles(await game.shown(), expected.after), []);
  assert.deepEqual(game.errors, []);
  await context.close();
});

// Chromium's devices: a phone and a tablet, each upright and on its side.
const Devices = [
  ['Pixel 7', true], ['Pixel 7 landscape', false], ['Galaxy Tab S4', true], ['Galaxy Tab S4 landscape', false],
];

function layoutOf(game) {
  return game.page.evaluate(() => {
    const box = (id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return { x: r.x, y: r.y, width: r.width, height: r.height };
    };
    const style = (id) => getComputedStyle(document.getElementById(id));
    return {
      width: document.documentElement.clientWidth,
      height: document.documentElement.clientHeight,
      picture: box('screen'),
      status: box('status'),
      statusShown: style('status').display !== 'none',
      headlineSize: parseFloat(style('headline').fontSize),
      hintShown: style('hint').display !== 'none',
      viewport: document.querySelector('meta[name=viewport]').content,
      touchAction: document.getElementById('stage').style.touchAction,
    };
  });
}

const near = (a, b) => Math.abs(a - b) <= 1;

for (const [name, upright] of Devices) {
  test(`${name}: the largest 4:3 picture ${upright ? 'above the status' : 'between bars'}, a tap on the pixel under the finger`, async () => {
    const { defaultBrowserType, ...device } = devices[name];
    const context = await suite.newContext(device);
    const game = await Game.open(context, suite.url);
    await tap(game, ...Intro);
    const shape = await layoutOf(game);
    const { picture, status } = shape;
    if (upright) {
      assert.ok(near(picture.x, 0) && near(picture.y, 0) && near(picture.width, shape.width) &&
        near(picture.height, (shape.width * 3) / 4), `the picture at the top at full width: ${JSON.stringify(shape)}`);
      assert.ok(shape.statusShown && near(status.y, picture.y + picture.height) &&
        near(status.y + status.height, shape.height) && near(status.width, shape.width),
      `the status fills the space below: ${JSON.stringify(shape)}`);
      assert.ok(shape.headlineSize >= 28 && shape.hintShown, `large type and the hint: ${JSON.stringify(shape)}`);
      assert.equal((await told(game)).headline, 'Menu');
    } else {
      assert.ok(near(picture.height, shape.height) && near(picture.width, (shape.height * 4) / 3) &&
        near(picture.x, (shape.width - picture.width) / 2) && !shape.statusShown,
      `the picture as high as the screen, centred, no status: ${JSON.stringify(shape)}`);
    }

    // Columns up: its box is (5, 17)-(15, 27), edges in; each tap beside it misses.
    const taps = [SettingsButton, [15, 27], [16, 27], [5, 17], [5, 16], [4, 20]];
    for (const [x, y] of taps) await tap(game, x, y);
    const settingsView = runHeadless(clickScript([Intro, ...taps]) + 'reads 2\ndump view\n');
    assert.deepEqual(differingTiles(await game.shown(), dumpColours(settingsView.files.view)), [],
      'nine columns, the pointer where the finger was last');

    // The help may be zoomed; a tap leaves it, and the picture may not be zoomed.
    await tap(game, ...Help);
    assert.equal((await told(game)).title, HelpTitle);
    const help = await layoutOf(game);
    assert.ok(!help.viewport.includes('user-scalable=no') && help.touchAction === 'pinch-zoom',
      `the help may be zoomed: ${help.viewport}, ${help.touchAction}`);
    await tap(game, ...Help);
    assert.equal((await told(game)).title, Settings);
    const back = await layoutOf(game);
    assert.ok(back.viewport.includes('user-scalable=no') && back.touchAction === 'none',
      `the picture may not: ${back.viewport}, ${back.touchAction}`);
    const expected = runHeadless(clickScript([Intro, ...taps, Help]) + 'key esc\nreads 1\ndump after\n');
    assert.deepEqual(differingTiles(await game.shown(), dumpColours(expected.files.after)), []);
    assert.deepEqual(game.errors, []);
    await context.close();
  });
}
