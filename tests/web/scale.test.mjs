// The page shows the picture on the screen exactly as every window does:
// each screen pixel of the picture shows the picture pixel of the one rule,
// floor(offset x 320 / width) across and floor(offset x 200 / height) down,
// at sizes below and above twice the picture's; the bars around it are
// black. (The canvas holds the picture at its size in device pixels; where a
// CSS pixel is not one device pixel, the browser itself composes the canvas
// onto the screen, and may move a column by a device pixel.)
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Game, decodePng, differingTiles, openSuite, pictureColours, unpackGameFiles } from './support.mjs';

let suite;
before(async () => (suite = await openSuite()));
after(() => suite.close());

const files = unpackGameFiles();
const intro = pictureColours(files['Intro.dph'], files['intro.pal']);

function letterbox(width, height) {
  if (width * 3 > height * 4) {
    const w = Math.floor((height * 4) / 3);
    return { x: Math.floor((width - w) / 2), y: 0, width: w, height };
  }
  const h = Math.floor((width * 3) / 4);
  return { x: 0, y: Math.floor((height - h) / 2), width, height: h };
}

function cut(shot, rect) {
  const rgb = Buffer.alloc(rect.width * rect.height * 3);
  for (let y = 0; y < rect.height; ++y)
    shot.rgb.copy(rgb, y * rect.width * 3, ((rect.y + y) * shot.width + rect.x) * 3,
      ((rect.y + y) * shot.width + rect.x + rect.width) * 3);
  return { width: rect.width, height: rect.height, rgb };
}

function scaled(picture, width, height) {
  const rgb = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const from = 3 * (Math.floor((y * picture.height) / height) * picture.width +
        Math.floor((x * picture.width) / width));
      picture.rgb.copy(rgb, 3 * (y * width + x), from, from + 3);
    }
  return { width, height, rgb };
}

for (const [width, height] of [[1001, 637], [500, 375], [600, 700], [1366, 768]]) {
  test(`the intro at ${width} x ${height} is the picture scaled by the rule`, async () => {
    const context = await suite.browser.newContext({ viewport: { width, height } });
    const game = await Game.open(context, suite.url);
    const shot = decodePng(await game.page.screenshot());
    assert.equal(shot.width, width);
    const rect = letterbox(shot.width, shot.height);
    assert.deepEqual(differingTiles(cut(shot, rect), scaled(intro, rect.width, rect.height)), []);
    const black = (r) => r.width <= 0 || r.height <= 0 || cut(shot, r).rgb.every((c) => c === 0);
    assert.ok(black({ x: 0, y: 0, width: rect.x, height: shot.height }) &&
      black({ x: 0, y: 0, width: shot.width, height: rect.y }) &&
      black({ x: rect.x + rect.width, y: 0, width: shot.width - rect.x - rect.width, height: shot.height }) &&
      black({ x: 0, y: rect.y + rect.height, width: shot.width, height: shot.height - rect.y - rect.height }),
    'the bars are black');
    assert.deepEqual(game.errors, []);
    await context.close();
  });
}
