// The page's side of the seam, in the browser: each call hands over to
// page.js (Module.page), which owns the canvas, the events and the storage.
#include <emscripten/em_js.h>
#include <emscripten/html5.h>

#include "platform/web/web_page.h"

EM_JS(void, HostShowPicture, (const uint32_t* pixels, int width, int height), {
  Module.page.show(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width,
                   height);
});

EM_JS(void, HostPlacePicture, (int x, int y, int width, int height, int graphics), {
  Module.page.place(x, y, width, height, graphics != 0);
});

// The program's stack is saved and the browser runs until the page wakes it.
EM_JS(void, HostWait, (PageWait wait), {
  Asyncify.handleSleep(function(wakeUp) { Module.page.sleep(wait == 1, wakeUp); });
});

EM_JS(void, HostInputArrived, (), { Module.page.inputArrived(); });

EM_JS(void, HostToggleFullScreen, (), { Module.page.toggleFullScreen(); });

EM_JS(void, HostShowStatus,
      (const char* title, const char* headline, const char* details, const char* announcement), {
        Module.page.status(UTF8ToString(title), UTF8ToString(headline), UTF8ToString(details),
                           UTF8ToString(announcement));
      });

EM_JS(void, HostKeepSettings, (const uint8_t* bytes, int size), {
  Module.page.keepSettings(bytes ? HEAPU8.slice(bytes, bytes + size) : null);
});

EM_JS(void, PageEnded, (int exitCode, const char* const* lines, int count), {
  var text = [];
  for (var i = 0; i < count; ++i) text.push(UTF8ToString(HEAP32[(lines >> 2) + i]));
  var settings = null;
  try {
    settings = FS.readFile("data.dph");
  } catch (e) {
  }
  Module.page.ended(exitCode, text, settings);
});

// The files the game reads (and the settings kept from an earlier run) go
// into the game's folder; the page then tells where the picture goes.
EM_JS(void, HostAttach, (const char* folder), {
  var path = UTF8ToString(folder);
  FS.mkdir(path);
  var files = Module.page.files;
  for (var name in files) FS.writeFile(path + "/" + name, files[name]);
  Module.page.attach(Module);
});

void HostEnded(int exitCode, const char* const* lines, int count) {
  emscripten_html5_remove_all_event_listeners();
  PageEnded(exitCode, lines, count);
}
