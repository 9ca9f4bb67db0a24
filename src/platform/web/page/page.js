// The page around the game. It loads the module, the compiled code and the
// game's files side by side, shows the machine's picture in the canvas,
// passes the browser's events to the backend, keeps "data.dph" in local
// storage, and shows how the run ended. The backend reaches it as
// Module.page (web_host_js.cpp).
'use strict';
(function () {
  const stage = document.getElementById('stage');
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', { alpha: false });
  const endScreen = document.getElementById('end');
  const SettingsKey = 'drophaven/data.dph';

  // The page's own counters, for the tests and the benchmarks.
  const status = (window.drophaven = {
    state: 'loading', // running, ended, failed
    runs: 0, // programs started
    shown: 0, // pictures drawn into the canvas
    waits: 0, // times the program waited for input
    received: 0, // presses, releases and keys the page received
    waiting: null, // 'frame' or 'input' while the program waits
    exitCode: null,
    lines: [],
    settingsKept: null, // whether the last end stored the settings
    shownAt: [], // ms after navigation at which the first pictures showed
    pending() {
      return game ? game._WebPendingInput() : 0;
    },
  });

  let game = null; // the running program's module
  let current = null; // its page (Module.page)
  let endedAt = 0;

  // ---- loading: the module, the code and the files at once --------------

  function decodeBase64(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  function encodeBase64(bytes) {
    let binary = '';
    for (let i = 0; i < bytes.length; ++i) binary += String.fromCharCode(bytes[i]);
    return btoa(binary);
  }

  // The single-file page carries its parts inline; the site fetches them.
  function embedded(id) {
    const element = document.getElementById(id);
    return element ? decodeBase64(element.textContent.trim()) : null;
  }

  function fetchBytes(url) {
    return fetch(url).then((response) => {
      if (!response.ok) throw new Error(url + ': ' + response.status);
      return response;
    });
  }

  function compileCode() {
    const bytes = embedded('drophaven-wasm');
    if (bytes) return WebAssembly.compile(bytes);
    return fetchBytes('drophaven.wasm').then((response) =>
      (response.headers.get('Content-Type') || '').startsWith('application/wasm')
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then((buffer) => WebAssembly.compile(buffer)));
  }

  // The files: a line "DPHDATA1", then for each file a line "NAME SIZE"
  // followed by its bytes.
  function unpack(bytes) {
    const files = {};
    let at = 0;
    const line = () => {
      const end = bytes.indexOf(10, at);
      if (end < 0) throw new Error('drophaven.data is damaged');
      const text = new TextDecoder().decode(bytes.subarray(at, end));
      at = end + 1;
      return text;
    };
    if (line() !== 'DPHDATA1') throw new Error('drophaven.data is not a game data file');
    while (at < bytes.length) {
      const [name, size] = line().split(' ');
      const length = Number(size);
      if (!name || !(length >= 0) || at + length > bytes.length)
        throw new Error('drophaven.data is damaged');
      files[name] = bytes.slice(at, at + length);
      at += length;
    }
    return files;
  }

  function loadFiles() {
    const bytes = embedded('drophaven-data');
    if (bytes) return Promise.resolve(unpack(bytes));
    return fetchBytes('drophaven.data')
      .then((response) => response.arrayBuffer())
      .then((buffer) => unpack(new Uint8Array(buffer)));
  }

  function loadModule() {
    if (window.createDrophaven) return Promise.resolve();
    const script = document.getElementById('drophaven-module');
    return new Promise((resolve, reject) => {
      script.addEventListener('load', resolve);
      script.addEventListener('error', () => reject(new Error('drophaven.js did not load')));
    });
  }

  const loading = Promise.all([compileCode(), loadFiles(), loadModule()]);

  // ---- the settings in local storage ---------------------------------------

  // A browser that refuses storage, or a stored value that is not ours,
  // starts the game as if there were no settings file.
  function storedSettings() {
    try {
      const text = localStorage.getItem(SettingsKey);
      return text === null ? null : decodeBase64(text);
    } catch (error) {
      return null;
    }
  }

  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
    return true;
  }

  // Only what the program wrote is stored: a run that ended any other way
  // leaves the file as it was, and so leaves alone what another tab stored.
  function keepSettings(started, written) {
    if (!written || sameBytes(started, written)) return true;
    try {
      localStorage.setItem(SettingsKey, encodeBase64(written));
      return true;
    } catch (error) {
      return false;
    }
  }

  // ---- one run of the program -----------------------------------------------

  function deviceRatio() {
    return window.devicePixelRatio || 1;
  }

  function layout() {
    if (!game) return;
    const ratio = deviceRatio();
    game._WebViewport(Math.round(stage.clientWidth * ratio), Math.round(stage.clientHeight * ratio));
  }

  function showEnd(lines, code, note) {
    endedAt = performance.now();
    canvas.style.display = 'none';
    document.getElementById('lines').textContent = lines.join('\n');
    document.getElementById('code').textContent = code;
    document.getElementById('note').textContent = note;
    endScreen.style.display = 'flex';
  }

  function fail(error) {
    if (status.state === 'ended' || status.state === 'failed') return;
    game = null;
    current = null;
    status.state = 'failed';
    status.waiting = null;
    showEnd([], 'The game stopped: ' + (error && error.message ? error.message : error), '');
  }

  function makePage(files, settings) {
    let wakeUp = null;
    let frameRequest = 0;
    const page = {
      files: Object.assign({}, files, settings ? { 'data.dph': settings } : {}),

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
        canvas.style.display = 'block';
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
      },

      // The program waits until the next animation frame, or until input.
      sleep(untilInput, wake) {
        wakeUp = wake;
        status.waiting = untilInput ? 'input' : 'frame';
        if (untilInput) ++status.waits;
        else frameRequest = requestAnimationFrame(page.resume);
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
        game = null;
        current = null;
        status.state = 'ended';
        status.waiting = null;
        status.exitCode = code;
        status.lines = lines;
        status.settingsKept = keepSettings(settings, written);
        showEnd(lines, 'Exit code ' + code + '.',
          status.settingsKept ? '' : 'This browser did not let the page keep the settings.');
      },
    };
    return page;
  }

  function start() {
    status.state = 'loading';
    endScreen.style.display = 'none';
    loading
      .then(([code, files]) => {
        ++status.runs;
        return window.createDrophaven({
          page: makePage(files, storedSettings()),
          instantiateWasm(imports, receive) {
            WebAssembly.instantiate(code, imports).then((instance) => receive(instance, code), fail);
            return {};
          },
          onAbort: fail,
        });
      })
      .catch(fail);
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
    if ((status.state !== 'ended' && status.state !== 'failed') || event.timeStamp <= endedAt)
      return false;
    event.preventDefault();
    event.stopImmediatePropagation();
    status.state = 'loading';
    setTimeout(start, 0);
    return true;
  }

  stage.addEventListener('pointerdown', (event) => {
    if (playAgain(event) || !game || !event.isPrimary) return;
    event.preventDefault();
    window.focus();
    ++status.received;
    const [x, y] = point(event);
    // A finger or a pen arrives where it touches; a mouse is already there.
    if (event.pointerType === 'mouse') game._WebPointerButton(event.button, 1, x, y);
    else game._WebTouch(1, x, y);
    try {
      stage.setPointerCapture(event.pointerId);
    } catch (error) {
      // Released elsewhere, the release still arrives at the window.
    }
  });

  stage.addEventListener('pointermove', (event) => {
    if (!game || !event.isPrimary) return;
    const [x, y] = point(event);
    game._WebPointerMove(x, y);
    // A second mouse button pressed or let go while another is held.
    if (event.pointerType === 'mouse' && event.button >= 0 && event.button <= 2) {
      ++status.received;
      game._WebPointerButton(event.button, event.buttons & ButtonBits[event.button] ? 1 : 0, x, y);
    }
  });

  window.addEventListener('pointerup', (event) => {
    if (!game || !event.isPrimary) return;
    ++status.received;
    const [x, y] = point(event);
    if (event.pointerType === 'mouse') game._WebPointerButton(event.button, 0, x, y);
    else game._WebTouch(0, x, y);
  });

  window.addEventListener('pointercancel', (event) => {
    if (!game || !event.isPrimary) return;
    const [x, y] = point(event);
    for (let button = 0; button <= 2; ++button) game._WebPointerButton(button, 0, x, y);
  });

  stage.addEventListener('contextmenu', (event) => event.preventDefault());

  // The backend takes the keys themselves (web_main.cpp); this only counts
  // them, and starts a new run after the end.
  window.addEventListener('keydown', (event) => {
    if (game) ++status.received;
    else if (!event.repeat) playAgain(event);
  }, true);

  window.addEventListener('resize', layout);

  // Leaving the page is closing the window: the program's normal end, which
  // stores the settings before the page goes.
  window.addEventListener('pagehide', () => {
    if (!game) return;
    const page = current;
    game._WebLeave();
    page.resume();
  });

  start();
})();
