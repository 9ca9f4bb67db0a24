// The platform calls for the window.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"

namespace {

// How long a poll that follows another poll, with no frame shown since, may
// wait for input: the wait loops of the intro and the credits then sleep
// instead of spinning, and still answer a key or a button at once.
constexpr int IdlePollWait = 5;
// A key read with an empty queue wakes this often to see the terminal's Ctrl+C.
constexpr int KeyReadWait = 100;

}  // namespace

void VideoGraphicsMode() {
  Window.graphicsMode = true;
  // Presses made on the text screen are not clicks on the picture.
  PointerForgetPresses(Window.pointer);
  UpdateSystemCursor();
}

void VideoTextMode() {
  Window.graphicsMode = false;
  CellsReset(Window.text);
  UpdateSystemCursor();
}

uint8_t* VideoScreenMemory() { return Window.screen; }

void VideoSetColorRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  Window.registers[3 * index] = red & 63;
  Window.registers[3 * index + 1] = green & 63;
  Window.registers[3 * index + 2] = blue & 63;
}

void VideoScreenWritten() {
  WaitForFrameSlot();
  if (DisplayChanged()) ShowDisplay();
  ++Window.frames;
}

bool MouseDriverPresent() { return true; }

void MouseDriverCall(uint16_t regs[4]) {
  if (regs[0] == 3) {
    BeginPoll();
    if (Window.frames == Window.framesAtReading) {
      WaitForEvents(IdlePollWait);
      BeginPoll();
    }
    Window.framesAtReading = Window.frames;
  }
  PointerDriverCall(Window.pointer, regs);
}

bool KeyWaiting() {
  BeginPoll();
  if (FifoEmpty(Window.keys) && !Window.breakPending && Window.frames == Window.framesAtKeyTest) {
    WaitForEvents(IdlePollWait);
    BeginPoll();
  }
  Window.framesAtKeyTest = Window.frames;
  // A pending break counts as a waiting key, so the next key read takes it.
  return !FifoEmpty(Window.keys) || Window.breakPending;
}

uint8_t ReadKeyCode() {
  for (;;) {
    BeginPoll();
    CheckBreak();
    if (!FifoEmpty(Window.keys)) return FifoPop(Window.keys);
    WaitForEvents(KeyReadWait);
  }
}

void ConsoleClear() { CellsClear(Window.text); }

void ConsolePlaceCursor(int column, int row) { CellsPlaceCursor(Window.text, column, row); }

void ConsoleSetTextColor(uint8_t color) { CellsSetTextColor(Window.text, color); }

void ConsoleSetBackground(uint8_t color) { CellsSetBackground(Window.text, color); }

void ConsoleWrite(const char* text, size_t length) {
  CheckBreak();
  CellsWrite(Window.text, text, length);
}

void ConsoleWriteLine(const char* text) {
  CheckBreak();
  const size_t length = std::strlen(text);
  CellsWrite(Window.text, text, length);
  CellsNewLine(Window.text);
  std::fwrite(text, 1, length, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void EndProcess(int exitCode) {
  std::fflush(stdout);
  // No SDL teardown: the display server drops the window with the connection.
  // Destroying the window by hand could race SDL's wake-up message to a window
  // that a blocked key read was waiting on, and Xlib ends the process on that
  // error with exit code 1, which would hide the program's own exit code.
  std::exit(exitCode);
}

void SetCloseHandler(void (*handler)()) { Window.closeHandler = handler; }
