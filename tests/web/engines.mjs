// The three browser engines the page is held to, each behind the same small
// tab: Debian's Chromium (playwright-core), Firefox ESR (puppeteer-core over
// WebDriver BiDi) and WebKitGTK (its WebKitWebDriver, under a virtual X
// server). None downloads a browser.
//
// A tab: goto, front (shown in front of the others, where a page's
// animation frames run), reload, close, evaluate(fn, arg), waitFor(fn, arg, what),
// move(x, y), down(), up(), key(name), and errors (what the page threw,
// where the engine tells). A context: newTab() (a blank tab), close(); its
// tabs share one local storage. A browser: newContext({ viewport }),
// close(); one launched on a profile (`profile`) keeps its storage across
// launches, where the engine's driver allows (`keepsProfile`).
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { createRequire } from 'node:module';

const require = createRequire(import.meta.url);
const Timeout = 20000;

function deadline(what, timeout = Timeout) {
  const end = Date.now() + timeout;
  return () => {
    if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
  };
}

// ---- Chromium's and Firefox's tabs ------------------------------------------

// A tab of a driver with a page object: Playwright's (Chromium) and
// Puppeteer's (Firefox) have the same calls but for the wait's arguments,
// the viewport and the keys.
class PageTab {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', (error) => this.errors.push(error.message));
  }
  goto(url) {
    return this.page.goto(url);
  }
  front() {
    return this.page.bringToFront();
  }
  reload() {
    return this.page.reload();
  }
  close() {
    return this.page.close();
  }
  evaluate(fn, arg) {
    return this.page.evaluate(fn, arg);
  }
  async waitFor(fn, arg, what, timeout = Timeout) {
    try {
      await this.waitForFunction(fn, arg, { polling: 'raf', timeout });
    } catch (error) {
      throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    }
  }
  move(x, y) {
    return this.page.mouse.move(x, y);
  }
  down() {
    return this.page.mouse.down();
  }
  up() {
    return this.page.mouse.up();
  }
}

// ---- Chromium ---------------------------------------------------------------

class PlaywrightTab extends PageTab {
  waitForFunction(fn, arg, options) {
    return this.page.waitForFunction(fn, arg, options);
  }
  key(name) {
    return this.page.keyboard.press(name);
  }
}

const chromium = {
  name: 'Chromium',
  keepsProfile: true,
  async launch({ profile } = {}) {
    const { chromium: engine } = require('playwright-core');
    const executablePath = process.env.CHROMIUM || '/usr/bin/chromium';
    // `raw` is playwright's own context, for what only its driver can do.
    const wrap = (raw, own) => ({
      raw,
      newTab: async () => new PlaywrightTab(await raw.newPage()),
      close: () => (own ? raw.close() : Promise.resolve()),
    });
    if (profile) {
      const raw = await engine.launchPersistentContext(profile,
        { executablePath, viewport: { width: 800, height: 600 } });
      return { newContext: async () => wrap(raw, false), close: () => raw.close() };
    }
    const browser = await engine.launch({ executablePath });
    return {
      newContext: async (options = {}) => wrap(await browser.newContext(options), true),
      close: () => browser.close(),
    };
  },
};

// ---- Firefox ----------------------------------------------------------------

class PuppeteerTab extends PageTab {
  constructor(page, viewport) {
    super(page);
    this.viewport = viewport;
  }
  async goto(url) {
    if (this.viewport) await this.page.setViewport(this.viewport);
    await super.goto(url);
  }
  waitForFunction(fn, arg, options) {
    return this.page.waitForFunction(fn, options, arg);
  }
  async key(name) {
    const keys = name.split('+');
    for (const key of keys) await this.page.keyboard.down(key);
    for (const key of keys.reverse()) await this.page.keyboard.up(key);
  }
}

const firefox = {
  name: 'Firefox',
  keepsProfile: true,
  async launch({ profile } = {}) {
    const { default: puppeteer } = await import('puppeteer-core');
    const browser = await puppeteer.launch({
      browser: 'firefox',
      executablePath: process.env.FIREFOX || '/usr/bin/firefox-esr',
      headless: true,
      ...(profile ? { userDataDir: profile } : {}),
    });
    return {
      async newContext({ viewport = { width: 800, height: 600 } } = {}) {
        // On a profile, the profile's own storage; otherwise a fresh one.
        const context = profile ? browser.defaultBrowserContext() : await browser.createBrowserContext();
        return {
          newTab: async () => new PuppeteerTab(await context.newPage(), viewport),
          close: () => (profile ? Promise.resolve() : context.close()),
        };
      },
      close: () => browser.close(),
    };
  },
};

// ---- WebKitGTK ----------------------------------------------------------------

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

// A virtual X server and the driver on it, for one browser.
async function startWebKitDriver() {
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp', '-noreset'],
    { stdio: ['ignore', 'pipe', 'ignore'] });
  const display = await new Promise((resolve, reject) => {
    xvfb.stdout.once('data', (data) => resolve(String(data).trim()));
    xvfb.once('exit', () => reject(new Error('Xvfb did not start')));
  });
  const port = await freePort();
  const driver = spawn(process.env.WEBKIT_DRIVER || 'WebKitWebDriver', [`--port=${port}`],
    { env: { ...process.env, DISPLAY: ':' + display }, stdio: 'ignore' });
  const stop = () => {
    driver.kill();
    xvfb.kill();
  };
  process.once('exit', stop);
  const base = `http://127.0.0.1:${port}`;
  const up = deadline('WebKitWebDriver to answer');
  for (;;) {
    try {
      if ((await fetch(base + '/status')).ok) break;
    } catch (error) {
      // not listening yet
    }
    up();
    await new Promise((resolve) => setImmediate(resolve));
  }
  return { base, stop };
}

async function webdriver(base, method, url, body) {
  const response = await fetch(base + url, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = await response.json();
  if (!response.ok) throw new Error(`WebDriver ${method} ${url}: ${JSON.stringify(answer.value)}`);
  return answer.value;
}

const WebDriverKeys = { Escape: '\uE00C', Control: '\uE009', Enter: '\uE007' };

class WebDriverTab {
  constructor(session, handle) {
    this.session = session;
    this.handle = handle;
    this.errors = []; // WebDriver tells of none
    this.pointer = [0, 0];
  }
  async call(method, url, body) {
    await this.session.focus(this.handle);
    return this.session.call(method, url, body);
  }
  goto(url) {
    return this.call('POST', '/url', { url });
  }
  front() {
    return this.call('GET', '/window');
  }
  reload() {
    return this.call('POST', '/refresh', {});
  }
  async close() {
    await this.call('DELETE', '/window');
    this.session.current = null;
  }
  evaluate(fn, arg) {
    return this.call('POST', '/execute/sync',
      { script: `return (${fn}).apply(null, arguments)`, args: [arg === undefined ? null : arg] });
  }
  // Polled in the page, each frame, until it holds or the time is up. The
  // driver now and then cannot read a script's answer; the poll goes on.
  async waitFor(fn, arg, what, timeout = Timeout) {
    const end = Date.now() + timeout;
    for (;;) {
      let held = false;
      try {
        held = await this.call('POST', '/execute/async', {
          script: `const [arg, timeout, done] = arguments; const end = Date.now() + timeout;
            const test = () => { let ok = false; try { ok = (${fn})(arg); } catch (e) {}
              if (ok || Date.now() > end) done(!!ok); else requestAnimationFrame(test); };
            test();`,
          args: [arg === undefined ? null : arg, Math.max(0, end - Date.now())],
        });
      } catch (error) {
        if (!/Could not parse script result/.test(error.message)) throw error;
      }
      if (held) return;
      if (Date.now() > end) throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    }
  }
  actions(type, steps) {
    return this.call('POST', '/actions', {
      actions: [{ type, id: type === 'key' ? 'keyboard' : 'mouse',
        ...(type === 'pointer' ? { parameters: { pointerType: 'mouse' } } : {}), actions: steps }],
    });
  }
  move(x, y) {
    this.pointer = [x, y];
    return this.actions('pointer', [{ type: 'pointerMove', duration: 0, origin: 'viewport', x, y }]);
  }
  down() {
    return this.actions('pointer', [{ type: 'pointerDown', button: 0 }]);
  }
  up() {
    return this.actions('pointer', [{ type: 'pointerUp', button: 0 }]);
  }
  key(name) {
    const keys = name.split('+').map((key) => WebDriverKeys[key] || key);
    return this.actions('key', [...keys.map((value) => ({ type: 'keyDown', value })),
      ...[...keys].reverse().map((value) => ({ type: 'keyUp', value }))]);
  }
}

const webkit = {
  name: 'WebKit',
  keepsProfile: false, // a WebDriver session's storage lasts as long as the session
  async launch() {
    const { base, stop } = await startWebKitDriver();
    const sessions = new Set();
    return {
      // Each context is a browser of its own, with its own storage.
      async newContext({ viewport = { width: 800, height: 600 } } = {}) {
        const created = await webdriver(base, 'POST', '/session', {
          capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': {
            binary: process.env.WEBKIT_BROWSER || '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser',
            args: ['--automation'] } } },
        });
        sessions.add(created.sessionId);
        const session = {
          id: created.sessionId,
          current: null,
          call: (method, url, body) => webdriver(base, method, `/session/${created.sessionId}${url}`, body),
          async focus(handle) {
            if (session.current === handle) return;
            await session.call('POST', '/window', { handle });
            session.current = handle;
          },
        };
        // The blank window the browser opens with is the first tab.
        let first = await session.call('GET', '/window');
        session.current = first;
        await session.call('POST', '/window/rect', { width: viewport.width, height: viewport.height });
        return {
          async newTab() {
            if (first) {
              const handle = first;
              first = null;
              return new WebDriverTab(session, handle);
            }
            // A window of its own: a browser's tab behind another is hidden,
            // and a hidden page gets no animation frames.
            const { handle } = await session.call('POST', '/window/new', { type: 'window' });
            return new WebDriverTab(session, handle);
          },
          close: async () => {
            sessions.delete(created.sessionId);
            await webdriver(base, 'DELETE', `/session/${created.sessionId}`).catch(() => {});
          },
        };
      },
      async close() {
        for (const id of sessions) await webdriver(base, 'DELETE', `/session/${id}`).catch(() => {});
        stop();
      },
    };
  },
};

export const Engines = { chromium, firefox, webkit };

export function temporaryProfile() {
  return fs.mkdtempSync(path.join(os.tmpdir(), 'drophaven-profile-'));
}
