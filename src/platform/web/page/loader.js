// Loading the game: the module (drophaven.js), the compiled code
// (drophaven.wasm) and the game's files (drophaven.data) at once, counting
// the bytes as they come; a file that is missing, cut short, from another
// build or damaged is named, and so is a page opened from disk, where the
// browser lets it fetch nothing.

// The build's facts, written when the page was put together: each file's
// size, and where the single-file page stands from here.
function readJson(id) {
  const element = document.getElementById(id);
  return element ? JSON.parse(element.textContent) : null;
}

// What the page says when the game cannot load: a headline, and what to do.
class LoadFailure extends Error {
  constructor(headline, lines) {
    super(lines.join(' '));
    this.headline = headline;
    this.lines = lines;
  }
}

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

// Returns the promises of the compiled code, the files (name: bytes) and
// the module, each on its own, and of all of them.
function startLoading(build, progress) {
  const expected = build.files || {};
  const received = {};
  const total = Object.values(expected).reduce((sum, size) => sum + size, 0);
  const count = (name, bytes) => {
    received[name] = bytes;
    const sum = Object.values(received).reduce((a, b) => a + b, 0);
    progress(total > 0 ? Math.min(1, sum / total) : 1);
  };

  function fromDisk() {
    const single = decodeURIComponent(new URL(build.single, location.href).pathname);
    return new LoadFailure('The game cannot load from disk', [
      'A page opened from disk may not fetch the files it needs.',
      'Open drophaven.html, or serve this folder (./play.sh web).',
      '',
      'drophaven.html, the game in one file, is beside this folder, not in it:',
      single,
    ]);
  }

  function unreachable(name, error) {
    if (location.protocol === 'file:') return fromDisk();
    return new LoadFailure('The game could not load', [
      `The page could not fetch ${name} (${error && error.message ? error.message : error}).`,
      'Check the connection and reload the page.',
    ]);
  }

  function answered(name, response) {
    // The service worker has a newer build than this page: it starts again.
    if (response.status === 410) return Object.assign(new LoadFailure('', []), { replaced: true });
    const reason = response.status === 404 ? 'is missing from the site'
      : `could not be loaded (the server answered ${response.status} ${response.statusText})`;
    return new LoadFailure('The game could not load',
      [`${name} ${reason}.`, 'Put the whole site in place again and reload the page.']);
  }

  function damaged(name, why) {
    return new LoadFailure('The game could not load', [`${name} is damaged: ${why}.`,
      'Put the whole site in place again, all from one build, and reload the page.']);
  }

  // Each file is asked for as this build's (assemble_site.py).
  function request(name) {
    return fetch(build.build ? `${name}?build=${build.build}` : name).then((response) => {
      if (!response.ok) throw answered(name, response);
      return response;
    }, (error) => {
      throw unreachable(name, error);
    });
  }

  // Reads a body whole, counting it; a body of another size than the
  // build's is from another build, or cut short.
  async function readCounted(name, body) {
    const reader = body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      let chunk;
      try {
        chunk = await reader.read();
      } catch (error) {
        throw unreachable(name, error);
      }
      if (chunk.done) break;
      parts.push(chunk.value);
      length += chunk.value.length;
      count(name, length);
    }
    if (name in expected && length !== expected[name])
      throw damaged(name, `it holds ${length} bytes where this page needs ${expected[name]}`);
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  function compile(bytes) {
    return WebAssembly.compile(bytes).catch((error) => {
      throw damaged('drophaven.wasm', error.message);
    });
  }

  function compileCode() {
    const inline = document.getElementById('drophaven-wasm');
    if (inline) return compile(decodeBase64(inline.textContent.trim()));
    return request('drophaven.wasm').then((response) => {
      // Compiled as it arrives where the server names it as code; the copy
      // is only counted (and its size checked).
      const counted = readCounted('drophaven.wasm', response.clone().body);
      if (!(response.headers.get('Content-Type') || '').startsWith('application/wasm'))
        return counted.then(compile);
      const compiled = WebAssembly.compileStreaming(response)
        .catch((error) => counted.then(() => Promise.reject(damaged('drophaven.wasm', error.message))));
      return Promise.all([compiled, counted]).then(([module]) => module);
    });
  }

  // The files: a line "DPHDATA1", then for each file a line "NAME SIZE"
  // followed by its bytes.
  function unpack(bytes) {
    const files = {};
    let at = 0;
    const line = () => {
      const end = bytes.indexOf(10, at);
      if (end < 0) throw damaged('drophaven.data', 'a file in it is cut short');
      const text = new TextDecoder().decode(bytes.subarray(at, end));
      at = end + 1;
      return text;
    };
    if (line() !== 'DPHDATA1') throw damaged('drophaven.data', 'it is not a file of the game\'s files');
    while (at < bytes.length) {
      const [name, size] = line().split(' ');
      const length = Number(size);
      if (!name || !(length >= 0) || at + length > bytes.length)
        throw damaged('drophaven.data', 'a file in it is cut short');
      files[name] = bytes.slice(at, at + length);
      at += length;
    }
    return files;
  }

  function loadFiles() {
    const inline = document.getElementById('drophaven-data');
    if (inline) return Promise.resolve().then(() => unpack(decodeBase64(inline.textContent.trim())));
    return request('drophaven.data').then((response) => readCounted('drophaven.data', response.body)).then(unpack);
  }

  // The module's own script element loads it beside the rest (and marks
  // itself loaded or failed); a script that did not load is asked for again
  // to learn why.
  function loadModule() {
    const ready = () => {
      if (typeof window.createDrophaven !== 'function')
        throw damaged('drophaven.js', 'it does not hold the game\'s module');
      if ('drophaven.js' in expected) count('drophaven.js', expected['drophaven.js']);
    };
    const why = () => request('drophaven.js').then(() => {
      throw damaged('drophaven.js', 'the browser could not run it');
    });
    const script = document.getElementById('drophaven-module');
    if (!script || script.loaded || window.createDrophaven) return Promise.resolve().then(ready);
    if (script.failed) return why();
    return new Promise((resolve, reject) => {
      script.addEventListener('load', () => resolve());
      script.addEventListener('error', () => why().catch(reject));
    }).then(ready);
  }

  const parts = { code: compileCode(), files: loadFiles(), module: loadModule() };
  parts.all = Promise.all([parts.code, parts.files, parts.module]);
  return parts;
}
