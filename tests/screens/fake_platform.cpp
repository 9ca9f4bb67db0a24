// A do-nothing machine for unit tests of the screens: just the calls the
// screens these tests run link to, no input, and the few events a test
// needs to see written to standard output.
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace {
uint8_t ScreenMemory[64000];
}

void VideoGraphicsMode() {}
void VideoTextMode() {
  std::printf("text mode restored\n");
  std::fflush(stdout);
}
uint8_t* VideoScreenMemory() { return ScreenMemory; }
void VideoSetColorRegister(uint8_t, uint8_t, uint8_t, uint8_t) {}
void VideoScreenWritten() {}
bool MouseDriverPresent() { return true; }
void MouseDriverCall(uint16_t&, uint16_t&, uint16_t&, uint16_t&) {}
bool KeyWaiting() { return false; }
void ConsoleClear() {}
void ConsoleWriteLine(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}
void EndProcess(int exitCode) {
  std::fflush(stdout);
  std::_Exit(exitCode);
}
