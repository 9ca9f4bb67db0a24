// The indexed display: screen memory, the 256 colour registers and the mode.
#include "platform/headless/headless_machine.h"
#include "platform/platform.h"

void VideoGraphicsMode() { Machine.Graphics = true; }

void VideoTextMode() {
  Machine.Graphics = false;
  ResetTextScreen();
}

uint8_t* VideoScreenMemory() { return Machine.ScreenMemory; }

void VideoSetColorRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  uint8_t* entry = Machine.Registers + 3 * index;
  entry[0] = red & 63;
  entry[1] = green & 63;
  entry[2] = blue & 63;
}

// Nothing is shown; the script's screen command looks at the memory itself.
void VideoScreenWritten() { ++Machine.ScreenWrites; }
