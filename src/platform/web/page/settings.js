// The settings file "data.dph" in the browser's local storage. A run
// starts from what is stored; while it runs, the page keeps there what the
// program's normal end would write (the program says so whenever it
// changes), since the browser may end the page without that end: a tab or
// the browser closed, a phone putting the page away. An end that writes no
// settings (the break key, an error) puts back what the run found.
const SettingsKey = 'drophaven/data.dph';

function sameBytes(a, b) {
  if (!a || !b || a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

// A browser that refuses storage, or a stored value that is not ours,
// starts the game as if there were no settings file.
function readStoredSettings() {
  try {
    const text = localStorage.getItem(SettingsKey);
    return { text, bytes: text === null ? null : decodeBase64(text) };
  } catch (error) {
    return { text: null, bytes: null, refused: true };
  }
}

function keepSettingsOf(found) {
  let kept = null; // the bytes this run stored last, if it stored any
  let refused = false;

  function store(text) {
    try {
      if (text === null) localStorage.removeItem(SettingsKey);
      else localStorage.setItem(SettingsKey, text);
      return true;
    } catch (error) {
      refused = true;
      return false;
    }
  }

  return {
    // The bytes the normal end would write now (null: none). A run that
    // changed nothing stores nothing, and so leaves alone what another tab
    // stored meanwhile.
    offer(bytes) {
      if (!bytes || sameBytes(bytes, kept || found.bytes)) return;
      if (store(encodeBase64(bytes))) kept = bytes;
    },

    // The run ended; `written` is data.dph as the program left it.
    ended(written) {
      if (written && !sameBytes(written, found.bytes)) {
        this.offer(written);
      } else if (kept) {
        // Nothing written: what this run stored goes back to what it found,
        // unless another tab has stored something since.
        try {
          if (localStorage.getItem(SettingsKey) === encodeBase64(kept)) store(found.text);
        } catch (error) {
          refused = true;
        }
        kept = null;
      }
      return !refused;
    },
  };
}
