// The computer's search warmed up while the intro waits for the player
// (web_warm_up.cpp): a second instance of the compiled code, with memory of
// its own and none of the page's calls, makes a few of the computer's moves,
// one to a task, so that the browser optimises the search before the game's
// first move needs it. The game's own instance is never touched.
const WarmUpSteps = 30;

// `imports` are the game's; the copy gets stand-ins that reach nothing of
// the game, only a copy of memory within its own (what a large copy of bytes
// asks of the page), and `entry` is the step's place in the table.
function warmUp(code, imports, entry, report) {
  let memory = null;
  const own = {};
  for (const [module, fields] of Object.entries(imports)) {
    own[module] = {};
    for (const [name, value] of Object.entries(fields)) {
      // Anything shared (memory, a table) would be the game's own: no copy then.
      if (typeof value !== 'function') return report('not started: the code imports ' + name);
      own[module][name] = value.name === '_emscripten_memcpy_big'
        ? (to, from, count) => new Uint8Array(memory.buffer).copyWithin(to, from, from + count)
        : () => {
          throw new Error('the warm-up asked the page for ' + (value.name || name));
        };
    }
  }
  return WebAssembly.instantiate(code, own).then((instance) => {
    const exported = Object.values(instance.exports);
    memory = exported.find((value) => value instanceof WebAssembly.Memory);
    const table = exported.find((value) => value instanceof WebAssembly.Table);
    const step = table.get(entry);
    let done = 0;
    const next = () => {
      try {
        step(done);
      } catch (error) {
        return report('stopped: ' + error.message);
      }
      report(++done < WarmUpSteps ? done : 'done');
      if (done < WarmUpSteps) setTimeout(next, 0);
    };
    setTimeout(next, 0);
  }).catch((error) => report('not started: ' + error.message));
}
