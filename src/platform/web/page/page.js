// The page around the game. It loads the game (loader.js) while its own
// screen shows how far (card.js), shows the machine's picture in the
// canvas, says what the game reports (the title, a live region for screen
// readers, the space below an upright picture), passes the browser's events
// to the backend, keeps "data.dph" in local storage (settings.js), and shows
// how the run ended. The backend reaches it as Module.page (web_host_js.cpp).
const stage = document.getElementById('stage');
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const message = document.getElementById('message');
const announce = document.getElementById('announce');
const headline = document.getElementById('headline');
const details = document.getElementById('details');
const viewport = document.querySelector('meta[name=viewport]');
const build = readJson('drophaven-build');
// The page's own screen, made when it is first needed: the game's start
// has better use for the time.
let card = null;
function theCard() {
  card = card || makeCard(document.getElementById('card'), readJson('drophaven-look'), (shown) => {
    const words = shown.blocks.map((block) => block.lines.join('\n')).join('\n\n');
    if (message.textContent !== words) message.textContent = words;
    status.card = { words, backdrop: shown.backdrop };
  });
  return card;
}

// The page's own counters, for the tests and the benchmarks.
const status = (window.drophaven = {
  build: build.build,
  state: 'loading', // running, ended, failed
  progress: 0, // the part of the code and files loaded, 0 to 1
  runs: 0, // programs started
  shown: 0, // pictures drawn into the canvas
  waits: 0, // times the program waited for input
  received: 0, // presses, releases and keys the page received
  waiting: null, // 'frame' or 'input' while the program waits
  exitCode: null,
  lines: [],
  card: null, // what the page's own screen shows: its words
  settingsKept: null, // whether the last end stored the settings
  worker: null, // 'registered' once the service worker keeps the files
  warmUp: null, // the search's warm-up: steps made, 'done', or why not
  shownAt: [], // ms after navigation at which the first pictures showed
  pending() {
    return game ? game._WebPendingInput() : 0;
  },
});

let game = null; // the running program's module
let current = null; // its page (Module.page)
let endedAt = 0;
let canPlayAgain = false;

// ---- the page's own screen --------------------------------------------------

function showCard(blocks) {
  canvas.style.display = 'none';
  theCard().show(blocks);
}

function hideCard() {
  if (card) card.hide();
  message.textContent = '';
  status.card = null;
}

// While the game loads: the intro's sky and name, and a bar as far as the
// bytes have come (index.html draws them; assemble_site.py gives them the
// game's colours). Cheap to show, so as not to slow the loading it shows.
const loadingScreen = document.getElementById('loading');
const loadingBar = document.getElementById('filled');
function showProgress(fraction) {
  status.progress = fraction;
  loadingBar.style.width = (100 * fraction).toFixed(2) + '%';
  loadingScreen.setAttribute('aria-valuenow', Math.floor(100 * fraction));
}

const PlayAgain = { lines: ['Click or press a key to play again'], ramp: 'gold' };

function showEnd(blocks) {
  endedAt = performance.now();
  showCard(blocks);
}

// The run is over ('ended' or 'failed'): no program, and the page's title
// and zoom as they are without one.
function runOver(state) {
  game = null;
  current = null;
  tell('Drophaven');
  allowZoom(false);
  status.state = state;
  status.waiting = null;
}

// The game could not start, or stopped in the browser's hands.
function fail(error) {
  if (status.state === 'ended' || status.state === 'failed') return;
  loadingScreen.style.display = 'none';
  if (error && error.replaced) {
    location.reload();
    return;
  }
  runOver('failed');
  canPlayAgain = !(error instanceof LoadFailure);
  const headline = canPlayAgain ? 'The game stopped' : error.headline;
  const lines = canPlayAgain ? [String(error && error.message ? error.message : error)] : error.lines;
  status.lines = lines;
  showEnd([{ lines: [headline], ramp: 'gold' }, { lines, ramp: 'cream' },
    ...(canPlayAgain ? [PlayAgain] : [])]);
}

// ---- what the player is told -----------------------------------------------

function tell(title, line = 'Drophaven', more = '', said = '') {
  document.title = title;
  headline.textContent = line;
  details.textContent = more;
  if (announce.textContent !== said) announce.textContent = said;
}

// The help's text screen may be zoomed, to read it on a small screen; the
// picture may not, so that a finger is always on the pixel it touches.
// A viewport told again what it already is would still be worked out anew.
function allowZoom(on) {
  const content = on ? 'width=device-width, initial-scale=1'
    : 'width=device-width, initial-scale=1, maximum-scale=1, user-scalable=no';
  if (viewport.content === content) return;
  viewport.content = content;
  stage.style.touchAction = on ? 'pinch-zoom' : 'none';
}

// ---- one run of the program -----------------------------------------------

function deviceRatio() {
  return window.devicePixelRatio || 1;
}

// The space an upright picture needs below it for the status to be read.
const StatusRoom = 120;
const touchFirst = window.matchMedia('(pointer: coarse)');

// A phone or a tablet held upright (more than StatusRoom to spare below a
// picture at full width): the picture takes the top of the page and the
// status the rest. Elsewhere the picture stands centred between bars, as in
// a window.
function layout() {
  const width = document.documentElement.clientWidth, height = document.documentElement.clientHeight;
  const upright = touchFirst.matches && height - (width * 3) / 4 >= StatusRoom;
  document.body.classList.toggle('upright', upright);
  document.body.style.setProperty('--picture-height', `${(width * 3) / 4}px`);
  if (!game) return;
  const ratio = deviceRatio();
  game._WebViewport(Math.round(stage.clientWidth * ratio), Math.round(stage.clientHeight * ratio));
}

// `files` are put in place before the program's main runs.
function makePage(found) {
  let wakeUp = null;
  let frameRequest = 0;
  const settings = keepSettingsOf(found);
  const page = {
    files: null,

    // The page's own screens go with the first picture, not before: the
    // page's size is read now, before anything about it has changed.
    attach(module) {
      game = module;
      current = page;
      status.state = 'running';
      layout();
    },

    show(pixels, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context.putImageData(new ImageData(pixels, width, height), 0, 0);
      if (canvas.style.display !== 'block') {
        canvas.style.display = 'block';
        loadingScreen.style.display = 'none';
        hideCard();
      }
      ++status.shown;
      if (status.shownAt.length < 8) status.shownAt.push(performance.now());
    },

    place(x, y, width, height, graphics) {
      const ratio = deviceRatio();
      const style = canvas.style;
      style.left = x / ratio + 'px';
      style.top = y / ratio + 'px';
      style.width = width / ratio + 'px';
      style.height = height / ratio + 'px';
      style.cursor = graphics ? 'none' : 'default';
      allowZoom(!graphics);
    },

    status(title, line, more, said) {
      tell(title, line, more, said);
    },

    keepSettings(bytes) {
      settings.offer(bytes);
    },

    // The program waits until the next animation frame, or until input.
    sleep(untilInput, wake) {
      wakeUp = wake;
      status.waiting = untilInput ? 'input' : 'frame';
      if (!untilInput) {
        frameRequest = requestAnimationFrame(page.resume);
      } else if (++status.waits === 1) {
        keepForOffline();
        // Once the program is off the stack: the intro waits for the player.
        setTimeout(warmUpOnce, 0);
      }
    },

    // Runs the program on until it waits again or ends. Only ever called
    // from the browser's own turn, with none of the program on the stack.
    resume() {
      const wake = wakeUp;
      if (!wake) return;
      wakeUp = null;
      status.waiting = null;
      cancelAnimationFrame(frameRequest);
      try {
        wake();
      } catch (error) {
        // The program's end leaves it as an exception.
        if (!(error && error.name === 'ExitStatus')) fail(error);
      }
    },

    inputArrived() {
      if (status.waiting === 'input') queueMicrotask(page.resume);
    },

    toggleFullScreen() {
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      else document.documentElement.requestFullscreen().catch(() => {});
    },

    ended(code, lines, written) {
      runOver('ended');
      status.exitCode = code;
      status.lines = lines;
      status.settingsKept = settings.ended(written);
      canPlayAgain = true;
      // A page on its way out shows nothing more: the next page waits.
      if (leaving) return;
      // A normal end shows the game's own last lines; any other, what it
      // reported and its exit code.
      const blocks = lines.length ? [{ lines, ramp: 'cream' }] : [];
      if (code !== 0) blocks.push({ lines: [`The game ended with exit code ${code}.`], ramp: 'cream' });
      if (!status.settingsKept)
        blocks.push({ lines: ['This browser did not let the page keep the settings.'], ramp: 'cream' });
      showEnd([...blocks, PlayAgain]);
    },
  };
  return page;
}

const loading = startLoading(build, showProgress);
loading.all.then(() => showProgress(1), () => {});
// Read while the rest loads: the first use of storage costs some time.
let storedAtStart = readStoredSettings();

// The module runs its own start while the code compiles and the files come;
// the program's main waits for both.
function start() {
  status.state = 'loading';
  const found = storedAtStart || readStoredSettings();
  storedAtStart = null;
  const page = makePage(found);
  loading.module
    .then(() => {
      ++status.runs;
      return window.createDrophaven({
        page,
        instantiateWasm(imports, receive) {
          gameImports = imports;
          Promise.all([loading.code, loading.files])
            .then(([code, files]) => {
              page.files = Object.assign({}, files, found.bytes ? { 'data.dph': found.bytes } : {});
              return WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code));
            })
            .catch(fail);
          return {};
        },
        onAbort: fail,
      });
    })
    .catch(fail);
  // A failure of the code or the files is told even before the module is in.
  loading.all.catch(fail);
}

// ---- the search warmed up (warm_up.js) ------------------------------------------

let gameImports = null;
let warmedUp = false;
function warmUpOnce() {
  if (warmedUp || !game || !game._WebWarmUpStep) return;
  warmedUp = true;
  const entry = game._WebWarmUpStep();
  loading.code.then((code) => warmUp(code, gameImports, entry, (state) => (status.warmUp = state)));
}

// ---- playing offline ----------------------------------------------------------

// Once the game waits for the player, the site's service worker (sw.js)
// keeps its files for the next visit, with or without a network. The single
// file has them all already, and a page from disk or over plain HTTP to
// another machine may have no worker.
// A page the worker already keeps asks it to look for a newer build now:
// a browser that answers a page from the cache alone may not look itself.
function keepForOffline() {
  if (!build.files || !window.isSecureContext || !('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').then((registration) => {
    status.worker = 'registered';
    if (registration.active) registration.update().catch(() => {});
  }, (error) => (status.worker = 'refused: ' + error.message));
}

// ---- the browser's events ---------------------------------------------------

function point(event) {
  const ratio = deviceRatio();
  const box = stage.getBoundingClientRect();
  return [Math.floor((event.clientX - box.left) * ratio), Math.floor((event.clientY - box.top) * ratio)];
}

const ButtonBits = [1, 4, 2]; // DOM buttons: left, middle, right

// The press that starts a new run is not the new run's input: the run
// starts in a task of its own, after this event.
function playAgain(event) {
  if (!canPlayAgain || event.timeStamp <= endedAt) return false;
  event.preventDefault();
  event.stopImmediatePropagation();
  canPlayAgain = false;
  status.state = 'loading';
  hideCard();
  setTimeout(start, 0);
  return true;
}

// A finger or a pen arrives where it touches. A mouse is already there, and
// each of its presses is taken from the mousedown that follows, which counts
// the clicks of a double click (a pointer event's count is always 0).
stage.addEventListener('pointerdown', (event) => {
  if (playAgain(event) || !game || !event.isPrimary) return;
  window.focus();
  if (event.pointerType !== 'mouse') {
    event.preventDefault();
    ++status.received;
    const [x, y] = point(event);
    game._WebTouch(1, x, y);
  }
  try {
    stage.setPointerCapture(event.pointerId);
  } catch (error) {
    // Released elsewhere, the release still arrives at the window.
  }
});

stage.addEventListener('mousedown', (event) => {
  event.preventDefault();   // no selection, no focus moved, no scrolling by the middle button
  if (!game) return;
  ++status.received;
  const [x, y] = point(event);
  game._WebPointerButton(event.button, 1, x, y, event.detail);
});

stage.addEventListener('pointermove', (event) => {
  if (!game || !event.isPrimary) return;
  const [x, y] = point(event);
  game._WebPointerMove(x, y);
  // A second mouse button let go while another is held (its press is a
  // mousedown).
  if (event.pointerType === 'mouse' && event.button >= 0 && event.button <= 2 &&
      !(event.buttons & ButtonBits[event.button])) {
    ++status.received;
    game._WebPointerButton(event.button, 0, x, y, 0);
  }
});

window.addEventListener('pointerup', (event) => {
  if (!game || !event.isPrimary) return;
  ++status.received;
  const [x, y] = point(event);
  if (event.pointerType === 'mouse') game._WebPointerButton(event.button, 0, x, y, 0);
  else game._WebTouch(0, x, y);
});

window.addEventListener('pointercancel', (event) => {
  if (!game || !event.isPrimary) return;
  const [x, y] = point(event);
  for (let button = 0; button <= 2; ++button) game._WebPointerButton(button, 0, x, y, 0);
});

// On the help's text screen a notch is a line; the page never scrolls. With
// Ctrl (a touchpad's pinch too) the wheel zooms, as the browser does.
stage.addEventListener('wheel', (event) => {
  if (event.ctrlKey) return;
  event.preventDefault();
  if (!game) return;
  ++status.received;
  game._WebWheel(Math.round(event.deltaY), event.deltaMode);
}, { passive: false });

stage.addEventListener('contextmenu', (event) => event.preventDefault());

// The backend takes the keys themselves (web_main.cpp); this only counts
// them, and starts a new run after the end.
window.addEventListener('keydown', (event) => {
  if (game) ++status.received;
  else if (!event.repeat) playAgain(event);
}, true);

window.addEventListener('resize', layout);
layout();

// A page the browser discards is a window closed: the program's normal end,
// where the browser lets it run (the settings are kept already, whether it
// does or not). A page the browser keeps to come back to goes on as it was.
let leaving = false;
window.addEventListener('pagehide', (event) => {
  if (!game || event.persisted) return;
  leaving = true;
  const page = current;
  game._WebLeave();
  page.resume();
});

start();
