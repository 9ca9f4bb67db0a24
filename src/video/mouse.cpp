// The mouse, one driver call per operation through a block of four words.
#include "video/mouse.h"

#include "platform/platform.h"

namespace {
// AX, BX, CX, DX as the driver sees them; AX carries the function number.
uint16_t MouseBlock[4];

void CallFunction(uint16_t function) {
  MouseBlock[0] = function;
  MouseCall(MouseBlock[0], MouseBlock[1], MouseBlock[2], MouseBlock[3]);
}

void CallFunction(uint16_t function, int16_t cx, int16_t dx) {
  MouseBlock[2] = static_cast<uint16_t>(cx);
  MouseBlock[3] = static_cast<uint16_t>(dx);
  CallFunction(function);
}
}  // namespace

void MouseCall(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
  MouseDriverCall(ax, bx, cx, dx);
}

bool MousePresent() { return MouseDriverPresent(); }

void MouseReset() { CallFunction(0); }

void MouseRead(int16_t& x, int16_t& y, bool& button) {
  CallFunction(3);
  x = static_cast<int16_t>(MouseBlock[2]);
  y = static_cast<int16_t>(MouseBlock[3]);
  button = MouseBlock[1] != 0;   // left, right and middle count alike
}

void MouseMoveTo(int16_t x, int16_t y) {
  CallFunction(4, x, y);
}

void MouseXRange(int16_t minimum, int16_t maximum) {
  CallFunction(7, minimum, maximum);
}

void MouseYRange(int16_t minimum, int16_t maximum) {
  CallFunction(8, minimum, maximum);
}
