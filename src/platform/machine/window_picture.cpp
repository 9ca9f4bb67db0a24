// The picture in a window: where it stands, the one scaling rule, and the
// pixels scaled by it, so that no system's own stretching decides what a
// window pixel shows.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/machine/machine_internal.h"
#include "platform/machine/window.h"

PictureRect LetterboxRect(int width, int height) {
  if (width <= 0 || height <= 0) return {0, 0, 0, 0};
  if (width * 3 > height * 4) {
    const int w = height * 4 / 3;
    return {(width - w) / 2, 0, w, height};
  }
  const int h = width * 3 / 4;
  return {0, (height - h) / 2, width, h};
}

int PicturePixelAt(int offset, int extent, int size) {
  if (offset <= 0 || extent <= 0) return 0;
  if (offset >= extent) return size - 1;
  return int(int64_t(offset) * size / extent);
}

bool WindowPictureAt(int x, int y, int& pictureX, int& pictureY) {
  const PictureRect& rect = MachineWindow.Picture;
  const int dx = x - rect.X, dy = y - rect.Y;
  pictureX = PicturePixelAt(dx, rect.Width, ScreenWidth);
  pictureY = PicturePixelAt(dy, rect.Height, ScreenHeight);
  return dx >= 0 && dy >= 0 && dx < rect.Width && dy < rect.Height;
}

bool WindowOverPicture(int x, int y) {
  int pictureX = 0, pictureY = 0;
  return WindowPictureAt(x, y, pictureX, pictureY);
}

bool WindowHidesPointer() {
  return Machine.GraphicsMode && MachineWindow.PointerInside &&
         WindowOverPicture(MachineWindow.PointerX, MachineWindow.PointerY);
}

namespace {

uint8_t Indices[TextPixelWidth * TextPixelHeight];
std::vector<int> SourceColumns;

// Each window row of the picture shows the display row the rule gives it; a
// row that shows the same display row as the one above is a copy of it.
template <typename Pixel, typename Colour>
void Scale(Pixel* pixels, int pitch, Colour colour) {
  const PictureRect& rect = MachineWindow.Picture;
  if (rect.Width <= 0 || rect.Height <= 0) return;
  const int width = DisplayWidth(), height = DisplayHeight();
  DisplayIndices(Indices, width);
  SourceColumns.resize(size_t(rect.Width));
  for (int x = 0; x < rect.Width; ++x)
    SourceColumns[size_t(x)] = PicturePixelAt(x, rect.Width, width);
  int lastSource = -1;
  for (int y = 0; y < rect.Height; ++y) {
    Pixel* out = pixels + size_t(y) * size_t(pitch);
    const int source = PicturePixelAt(y, rect.Height, height);
    if (source == lastSource) {
      std::memcpy(out, out - pitch, size_t(rect.Width) * sizeof(Pixel));
      continue;
    }
    const uint8_t* in = Indices + size_t(source) * size_t(width);
    for (int x = 0; x < rect.Width; ++x) out[x] = colour(in[SourceColumns[size_t(x)]]);
    lastSource = source;
  }
}

}  // namespace

void WindowPixels(uint32_t* pixels, int pitch, PixelOrder order) {
  uint32_t words[256];
  DisplayWords(words, order);
  Scale(pixels, pitch, [&words](uint8_t index) { return words[index]; });
}

void WindowIndices(uint8_t* pixels, int pitch) {
  Scale(pixels, pitch, [](uint8_t index) { return index; });
}
