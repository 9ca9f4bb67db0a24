// A small program on the window backend (not the game) for the window tests
// and the idle measurement. Usage: sdl_window_probe MODE
//   picture  four coloured quadrants and a stripe, then reads keys:
//            'p' changes colour register 1 without a new frame,
//            't' switches to the text screen and writes some text
//   keys     writes every key code it reads as "key N"
//   mouse    readings over and over (the window waits for input between
//            them), written when they change
//   menu     a frame per loop: page to the screen, frame written, reading,
//            key test (Esc ends); "menu-moving" changes the page every frame
//   intro    reading and key test over and over without frames (a key ends)
//   busy     shows a second, all green frame, then works for three seconds
//            without any poll, as the game does while the computer thinks
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/platform.h"
#include "platform/sdl/sdl_window.h"

namespace {

const auto Started = std::chrono::steady_clock::now();
uint8_t Page[64000];

void Say(const char* format, int a = 0, int b = 0, int c = 0) {
  char line[128];
  std::snprintf(line, sizeof line, format, a, b, c);
  ConsoleWriteLine(line);
}

void Closed() {
  ConsoleWriteLine("closed");
  EndProcess(0);
}

void Registers(const uint8_t (*table)[3], int count) {
  for (int i = 0; i < count; ++i) VideoSetColorRegister(uint8_t(i), table[i][0], table[i][1], table[i][2]);
}

// Quadrants 1 (top left), 2 (top right), 3 (bottom left), 4 (bottom right)
// and a stripe of colour 5 down the leftmost column.
void QuadrantPage() {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      Page[y * 320 + x] = uint8_t(1 + (x >= 160) + 2 * (y >= 100));
    }
    Page[y * 320] = 5;
  }
}

void FirstFrame() {
  std::memcpy(VideoScreenMemory(), Page, sizeof Page);
  VideoScreenWritten();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - Started).count();
  SDL_RendererInfo info = {};
  SDL_GetRendererInfo(SdlWindow.Renderer, &info);
  std::fprintf(stderr, "first frame after %d ms (renderer %s%s)\n", int(ms), info.name,
               SdlWindow.Vsync ? ", vertical sync" : "");
  ConsoleWriteLine("ready");
}

uint16_t Driver(uint16_t function, uint16_t cx = 0, uint16_t dx = 0, uint16_t* bx = nullptr) {
  uint16_t regs[4] = {function, 0, cx, dx};
  MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
  if (bx != nullptr) *bx = regs[1];
  return regs[0];
}

void Picture() {
  const uint8_t colors[][3] = {{0, 0, 0}, {63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {32, 16, 8}, {63, 63, 63}};
  VideoGraphicsMode();
  Registers(colors, 6);
  QuadrantPage();
  FirstFrame();
  for (;;) {
    const uint8_t code = ReadKeyCode();
    if (code == 'p') {
      VideoSetColorRegister(1, 63, 63, 0);
      ConsoleWriteLine("palette");
    } else if (code == 't') {
      VideoTextMode();
      ConsoleSetBackground(1);
      ConsoleSetTextColor(14);
      ConsoleClear();
      ConsolePlaceCursor(1, 1);
      const char text[] = "HHHHHHHHHHHHHHHHHHHH";
      ConsoleWrite(text, sizeof text - 1);
      ConsolePlaceCursor(1, 20);
      ConsoleWriteLine("text");
    } else {
      Say("key %d", code);
    }
  }
}

void Keys() {
  FirstFrame();
  for (;;) Say("key %d", ReadKeyCode());
}

void Mouse() {
  VideoGraphicsMode();
  FirstFrame();
  Driver(8, 10, 189);
  Driver(4, 100, 50);
  int last[3] = {-1, -1, -1};
  for (;;) {
    uint16_t regs[4] = {3, 0, 0, 0};
    MouseDriverCall(regs[0], regs[1], regs[2], regs[3]);
    const int now[3] = {int16_t(regs[2]), int16_t(regs[3]), regs[1]};
    if (std::memcmp(now, last, sizeof now) != 0) {
      Say("mouse %d %d %d", now[0], now[1], now[2]);
      std::memcpy(last, now, sizeof now);
    }
    if (KeyWaiting() && ReadKeyCode() == 27) EndProcess(0);
  }
}

void Menu(bool moving) {
  uint8_t grey[256][3];
  for (int i = 0; i < 256; ++i) grey[i][0] = grey[i][1] = grey[i][2] = uint8_t(i / 4);
  VideoGraphicsMode();
  Registers(grey, 256);
  QuadrantPage();
  FirstFrame();
  for (int frame = 0;; ++frame) {
    if (moving) Page[(frame % 200) * 320 + 100] = uint8_t(frame);
    std::memcpy(VideoScreenMemory(), Page, sizeof Page);
    VideoScreenWritten();
    Driver(3);
    if (KeyWaiting() && ReadKeyCode() == 27) EndProcess(0);
  }
}

void Intro() {
  VideoGraphicsMode();
  QuadrantPage();
  FirstFrame();
  for (;;) {
    uint16_t buttons = 0;
    Driver(3, 0, 0, &buttons);
    if (buttons != 0 || KeyWaiting()) break;
  }
  ConsoleWriteLine("intro ended");
  EndProcess(0);
}

void Busy() {
  const uint8_t colors[][3] = {{0, 0, 0}, {63, 0, 0}, {0, 63, 0}, {0, 0, 63}, {32, 16, 8}, {63, 63, 63}};
  VideoGraphicsMode();
  Registers(colors, 6);
  QuadrantPage();
  FirstFrame();
  std::memset(VideoScreenMemory(), 2, sizeof Page);
  VideoScreenWritten();
  ConsoleWriteLine("busy");
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  volatile unsigned sum = 0;
  while (std::chrono::steady_clock::now() < until) sum = sum + 1;
  ConsoleWriteLine("done");
  EndProcess(0);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "picture";
  OpenGameWindow();
  SetCloseHandler(Closed);
  if (std::strcmp(mode, "picture") == 0) Picture();
  if (std::strcmp(mode, "keys") == 0) Keys();
  if (std::strcmp(mode, "mouse") == 0) Mouse();
  if (std::strcmp(mode, "menu") == 0) Menu(false);
  if (std::strcmp(mode, "menu-moving") == 0) Menu(true);
  if (std::strcmp(mode, "intro") == 0) Intro();
  if (std::strcmp(mode, "busy") == 0) Busy();
  std::fprintf(stderr, "sdl_window_probe: unknown mode %s\n", mode);
  EndProcess(2);
}
