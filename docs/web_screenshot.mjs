// Retakes docs/web-page.png: the page (dist/web, built by scripts/build-web.sh)
// in Debian's Chromium, a game under way in a wide window.
//
//   node docs/web_screenshot.mjs
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Game, openSuite } from '../tests/web/support.mjs';

const docs = path.dirname(fileURLToPath(import.meta.url));
const suite = await openSuite();
const context = await suite.browser.newContext({ viewport: { width: 1100, height: 660 } });
const game = await Game.open(context, suite.url);
await game.click(160, 100);
await game.click(280, 180);   // Play
for (const column of [4, 4, 3, 5]) await game.click(90 + 20 * column, 100);
await game.moveTo(172, 60);
await game.page.screenshot({ path: path.join(docs, 'web-page.png') });
await suite.close();
