// A do-nothing machine for unit tests of the screens: no input, and the few
// events a test needs to see are written to standard output.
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
void MouseDriverCall(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
  if (ax == 3) bx = cx = dx = 0;
}
bool KeyWaiting() { return false; }
uint8_t ReadKeyCode() { EndProcess(124); }
void ConsoleClear() {}
void ConsolePlaceCursor(int, int) {}
void ConsoleSetTextColor(uint8_t) {}
void ConsoleSetBackground(uint8_t) {}
void ConsoleWrite(const char*, size_t) {}
void ConsoleWriteLine(const char* text) {
  std::printf("%s\n", text);
  std::fflush(stdout);
}
void EndProcess(int exitCode) {
  std::fflush(stdout);
  std::_Exit(exitCode);
}
void SetCloseHandler(void (*)()) {}
void ReportStatus(const StatusReport&) {}
