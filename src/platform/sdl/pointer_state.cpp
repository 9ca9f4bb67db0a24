/*
 * Places the picture in the window, maps window points to picture pixels, and answers mouse driver
 * calls from a stored pointer state. Window events update position and buttons; driver calls read
 * them or change position and ranges. Moves and range changes end in the same clamp, which keeps
 * the pointer within the program's ranges.
 */
#include "platform/sdl/pointer_state.h"

#include <algorithm>

PictureRect LetterboxRect(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 0, 0};
  // Compares the shapes without fractions. At 1920 x 1080, 5760 exceeds 4320, so the picture is
  // 1440 wide with 240 at each side.
  if (width * 3 > height * 4) {
    const int w = height * 4 / 3;
    return {(width - w) / 2, 0, w, height};
  }
  const int h = width * 3 / 4;
  return {0, (height - h) / 2, width, h};
}

bool WindowToPicture(const PictureRect& rect, int windowX, int windowY, int& x, int& y) {
  // An empty rectangle would mean dividing by zero below; the middle of the picture is given
  // instead.
  if (rect.width <= 0 || rect.height <= 0) {
    x = PictureWidth / 2;
    y = PictureHeight / 2;
    return false;
  }
  const int dx = windowX - rect.x, dy = windowY - rect.y;
  const bool inside = dx >= 0 && dy >= 0 && dx < rect.width && dy < rect.height;
  // Floor division, so points left of or above the picture clamp to 0.
  const int px = dx < 0 ? -1 : int(int64_t(dx) * PictureWidth / rect.width);
  // The product is taken in 64 bits so that a large offset cannot overflow.
  const int py = dy < 0 ? -1 : int(int64_t(dy) * PictureHeight / rect.height);
  x = std::clamp(px, 0, PictureWidth - 1);
  y = std::clamp(py, 0, PictureHeight - 1);
  return inside;
}

namespace {

// std::clamp needs low no greater than high, which SetRange ensures by sorting.
void Confine(PointerState& pointer) {
  pointer.x = std::clamp(pointer.x, pointer.minX, pointer.maxX);
  pointer.y = std::clamp(pointer.y, pointer.minY, pointer.maxY);
}

void SetRange(int& low, int& high, uint16_t a, uint16_t b) {
  // The words are read as signed, so 0xFFFF is -1, and the limits may come in either order.
  const int first = int16_t(a), second = int16_t(b);
  low = std::min(first, second);
  high = std::max(first, second);
}

}  // namespace

// The held buttons are left alone: one kept down across a reset still reads as down.
void PointerReset(PointerState& pointer) {
  pointer.minX = 0;
  pointer.maxX = PictureWidth - 1;
  pointer.minY = 0;
  pointer.maxY = PictureHeight - 1;
  pointer.x = PictureWidth / 2;
  pointer.y = PictureHeight / 2;
  pointer.pressed = 0;
}

void PointerMoved(PointerState& pointer, int x, int y) {
  pointer.x = x;
  pointer.y = y;
  Confine(pointer);
}

void PointerButton(PointerState& pointer, uint16_t button, bool down) {
  if (down) {
    pointer.held |= button;
    pointer.pressed |= button;
  } else {
    // Only held is cleared; the press stays in pressed until a reading reports it.
    pointer.held &= uint16_t(~button);
  }
}

void PointerForgetPresses(PointerState& pointer) { pointer.pressed = 0; }

void PointerDriverCall(PointerState& pointer, uint16_t regs[4]) {
  switch (regs[0]) {
    case 0:
      PointerReset(pointer);
      regs[0] = 0xFFFF;   // driver installed
      regs[1] = 3;        // the button count a reset driver reports
      break;
    case 3:
      // A click that began and ended between two readings has left held but is still in pressed.
      // Clearing pressed below makes it show once.
      regs[1] = uint16_t(pointer.held | pointer.pressed);
      regs[2] = uint16_t(pointer.x);
      regs[3] = uint16_t(pointer.y);
      pointer.pressed = 0;
      break;
    case 4:
      pointer.x = int16_t(regs[2]);
      pointer.y = int16_t(regs[3]);
      Confine(pointer);
      break;
    case 7:
      SetRange(pointer.minX, pointer.maxX, regs[2], regs[3]);
      Confine(pointer);
      break;
    case 8:
      SetRange(pointer.minY, pointer.maxY, regs[2], regs[3]);
      Confine(pointer);
      break;
    default:
      break;
  }
}
