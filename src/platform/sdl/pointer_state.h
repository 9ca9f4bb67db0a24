// The mouse driver played by the window: the game's pointer in picture
// pixels, the ranges the program set, and the buttons.
#pragma once

#include <cstdint>

inline constexpr int PictureWidth = 320, PictureHeight = 200;

// Where the picture stands in a window (or drawable) of a given size: the
// largest 4:3 rectangle, centred, with black bars on the other sides.
struct PictureRect {
  int x, y, width, height;
};
PictureRect LetterboxRect(int width, int height);
// The picture pixel under a window point, clamped into 0..319 x 0..199.
// Returns whether the point lies on the picture at all.
bool WindowToPicture(const PictureRect& rect, int windowX, int windowY, int& x, int& y);

inline constexpr uint16_t LeftButton = 1, RightButton = 2, MiddleButton = 4;

struct PointerState {
  int x, y;
  int minX, maxX, minY, maxY;
  uint16_t held;      // buttons down now
  uint16_t pressed;   // buttons pressed since the last reading
};

// Function 0: pointer in the middle, the whole picture as range, no presses.
void PointerReset(PointerState& pointer);
// The real pointer moved to picture pixel (x, y).
void PointerMoved(PointerState& pointer, int x, int y);
void PointerButton(PointerState& pointer, uint16_t button, bool down);
// Presses not yet reported are dropped (they happened on another screen).
void PointerForgetPresses(PointerState& pointer);
// One driver call on AX, BX, CX, DX: functions 0, 3, 4, 7 and 8. A button
// pressed and released since the last reading shows as down in this one.
void PointerDriverCall(PointerState& pointer, uint16_t regs[4]);
