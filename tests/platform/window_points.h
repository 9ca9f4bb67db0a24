// What the tests of every window need: where to point for a picture pixel,
// and the picture read back from the window's own pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/window.h"

// Along one axis where the picture's `size` pixels stand over `extent`
// window pixels, the first and the last window pixel (from the picture's
// edge) that show picture pixel v, by the one scaling rule: window pixel w
// shows floor(w * size / extent).
inline int FirstWindowPixel(int v, int size, int extent) {
  return int((int64_t(v) * extent + size - 1) / size);
}
inline int LastWindowPixel(int v, int size, int extent) {
  return FirstWindowPixel(v + 1, size, extent) - 1;
}

// The window pixel in the middle of those that show picture pixel v when
// the picture stands at `origin`; beyond an edge of the picture, a pixel in
// the bar there.
inline int WindowPointFor(int v, int size, int origin, int extent) {
  if (v < 0) return origin - 2;
  if (v >= size) return origin + extent + 1;
  return origin + (FirstWindowPixel(v, size, extent) + LastWindowPixel(v, size, extent)) / 2;
}

// The picture's rectangle cut from a window's 32-bit pixels (blue in the
// lowest byte, then green and red), as 8-bit red, green, blue.
inline std::vector<uint8_t> PictureFromWindow(const uint32_t* pixels, int pitch,
                                              const PictureRect& rect) {
  std::vector<uint8_t> rgb;
  rgb.reserve(size_t(rect.Width) * size_t(rect.Height) * 3);
  for (int y = rect.Y; y < rect.Y + rect.Height; ++y)
    for (int x = rect.X; x < rect.X + rect.Width; ++x) {
      const uint32_t p = pixels[size_t(y) * size_t(pitch) + size_t(x)];
      rgb.push_back(uint8_t(p >> 16));
      rgb.push_back(uint8_t(p >> 8));
      rgb.push_back(uint8_t(p));
    }
  return rgb;
}
