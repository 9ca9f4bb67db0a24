// A small program for the runner, shaped like the game: a loop of frames,
// one mouse reading each, and the waiting keys read at the end of the frame.
// Keys ask it for platform calls, so scripts can drive every backend path.
//
// Each reading is printed as "frame N: X Y BUTTONS"; frame N fills the
// screen with colour N + 1 and marks the pointer with colour 255.
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/headless/headless_state.h"
#include "platform/platform.h"

namespace {

void OnClose() {
  ConsoleWriteLine("closing");
  EndProcess(9);
}

void Call(uint16_t ax, uint16_t cx, uint16_t dx) {
  uint16_t regs[4] = {ax, 0, cx, dx};
  MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
}

void Probe() {
  std::printf("start mouse=%d\n", MouseDriverPresent() ? 1 : 0);
  std::fflush(stdout);
  if (!MouseDriverPresent()) {
    ConsoleWriteLine("no mouse");
    EndProcess(1);
  }
  for (int i = 0; i < 256; ++i)
    VideoSetColorRegister(static_cast<uint8_t>(i), static_cast<uint8_t>(i % 64),
                          static_cast<uint8_t>((i / 4) % 64), static_cast<uint8_t>(63 - i % 64));
  uint8_t* screen = VideoScreenMemory();
  for (int frame = 0;; ++frame) {
    uint16_t regs[4] = {3, 0, 0, 0};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
    const int x = static_cast<int16_t>(regs[2]), y = static_cast<int16_t>(regs[3]);
    std::printf("frame %d: %d %d %d\n", frame, x, y, regs[1]);
    std::fflush(stdout);
    std::memset(screen, (frame + 1) & 255, 64000);
    if (x >= 0 && x < 320 && y >= 0 && y < 200) screen[y * 320 + x] = 255;
    VideoScreenWritten();
    while (KeyWaiting()) {
      const uint8_t key = ReadKeyCode();
      std::printf("key %d\n", key);
      std::fflush(stdout);
      switch (key) {
        case 'g': VideoGraphicsMode(); break;
        case 't': VideoTextMode(); ConsoleWrite("Hi", 2); break;
        case 'w': ConsoleWriteLine("written"); break;
        case 'r': Call(0, 0, 0); break;
        case 'R': Call(7, 0, 319); Call(8, 0, 199); break;
        case 'm': Call(4, 10, 20); break;
        case 'c': SetCloseHandler(OnClose); break;
        case 'i': std::raise(SIGINT); break;
        case 'q': EndProcess(3);
        case 'k':   // a loop that waits for keys, as the help viewer does
          for (uint8_t next = 0; next != '.';) {
            next = ReadKeyCode();
            std::printf("got %d\n", next);
            std::fflush(stdout);
          }
          break;
        default: break;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) { return HeadlessMain(argc, argv, Probe); }
