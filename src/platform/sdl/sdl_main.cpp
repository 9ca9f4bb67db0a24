// The game in its window.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <cstring>

#include "platform/sdl/sdl_window.h"
#include "platform/sdl/session_record.h"
#include "screens/program.h"

int main(int argc, char** argv) {
  const char* record = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--record") == 0 && i + 1 < argc) {
      record = argv[++i];
    } else {
      std::fprintf(stderr, "usage: drophaven [--record FILE]\n");
      return 2;
    }
  }
  if (record != nullptr && !RecordSessionTo(record)) return 1;
  OpenGameWindow();
  RunDrophaven();
}
