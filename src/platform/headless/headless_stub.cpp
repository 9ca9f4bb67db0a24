/*
 * Implements the platform calls over a plain 64000-byte buffer: drawing only fills that buffer,
 * mouse calls leave their registers unchanged, and console lines go to standard output.
 */
#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace {
uint8_t screenMemory[64000];
}

void VideoGraphicsMode() {}
void VideoTextMode() {}
uint8_t* VideoScreenMemory() { return screenMemory; }
void VideoSetColorRegister(uint8_t, uint8_t, uint8_t, uint8_t) {}
void VideoScreenWritten() {}
bool MouseDriverPresent() { return true; }
void MouseDriverCall(uint16_t[4]) {}
bool KeyWaiting() { return false; }
// No key can arrive here, so a read ends the process instead of waiting forever.
uint8_t ReadKeyCode() { EndProcess(124); }
void ConsoleClear() {}
void ConsolePlaceCursor(int, int) {}
void ConsoleSetTextColor(uint8_t) {}
void ConsoleSetBackground(uint8_t) {}
void ConsoleWrite(const char*, size_t) {}
void ConsoleWriteLine(const char* text) { std::printf("%s\n", text); }
void EndProcess(int exitCode) {
  std::fflush(stdout);
  std::exit(exitCode);
}
void SetCloseHandler(void (*)()) {}
