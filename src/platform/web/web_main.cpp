// The game in a web page.
#include <emscripten/html5.h>
#include <unistd.h>

#include "platform/web/web_page.h"
#include "screens/program.h"

// Sets the page up as backend, puts the game's files in their folder, hooks key presses, then runs
// the game.
extern "C" void HostAttach(const char* folder);

namespace {

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* event, void*) {
  // Returning true makes Emscripten call preventDefault for the key.
  return WebKeyDown(event->key, event->code, event->ctrlKey, event->altKey, event->metaKey,
                    event->repeat) != 0;
}

}  // namespace

int main() {
  UsePageAsBackend();
  HostAttach("/game");
  // Needs the folder HostAttach just made; PageEnded reads data.dph relative to it.
  chdir("/game");
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_FALSE, OnKeyDown);
  RunDrophaven();
}
