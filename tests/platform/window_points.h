// What the backend cases need of every window: where to point for a picture
// pixel, and the picture read back from the window's own pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/window.h"

// Along one axis, the window pixel in the middle of those that show picture
// pixel v (of `size`) when the picture stands at `origin` over `extent`
// window pixels; beyond an edge of the picture, a pixel in the bar there.
inline int WindowPointFor(int v, int size, int origin, int extent) {
  if (v < 0) return origin - 2;
  if (v >= size) return origin + extent + 1;
  const int first = int((int64_t(v) * extent + size - 1) / size);
  const int last = int((int64_t(v + 1) * extent + size - 1) / size) - 1;
  return origin + (first + last) / 2;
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
