// The display: the screen page, the 256 colour registers, the mode, and the
// picture a backend shows for them.
#include <cstring>

#include "platform/font/font8x16.h"
#include "platform/machine/machine.h"
#include "platform/machine/machine_internal.h"

namespace {

// What the display showed when the backend last said so.
struct Shown {
  bool Valid, GraphicsMode;
  uint8_t ScreenMemory[PageBytes];
  uint8_t ColorRegisters[768];
  TextCell Cells[TextRows][TextColumns];
} Last;

}  // namespace

void VideoGraphicsMode() {
  Machine.GraphicsMode = true;
  ForgetQueuedPresses();
}

void VideoTextMode() {
  Machine.GraphicsMode = false;
  Machine.Attribute = StartUpAttribute;
  MachineClearTextScreen();
}

uint8_t* VideoScreenMemory() { return Machine.ScreenMemory; }

void VideoSetColorRegister(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  // The index is 8 bits wide, so the entry starts at 765 at most and its three bytes stay inside
  // the 768.
  uint8_t* entry = Machine.ColorRegisters + 3 * index;
  // Only the low six bits are kept, so 64 wraps to 0 instead of stopping at 63.
  entry[0] = red & 63;
  entry[1] = green & 63;
  entry[2] = blue & 63;
}

void VideoScreenWritten() {
  ++Machine.ScreenWrites;
  if (Machine.Backend.FrameWritten != nullptr) Machine.Backend.FrameWritten();
}

int DisplayWidth() { return Machine.GraphicsMode ? ScreenWidth : TextPixelWidth; }
int DisplayHeight() { return Machine.GraphicsMode ? ScreenHeight : TextPixelHeight; }

// The pitch is the distance in bytes between rows and must be at least DisplayWidth, or rows
// overwrite each other.
void DisplayIndices(uint8_t* pixels, int pitch) {
  if (Machine.GraphicsMode) {
    for (int y = 0; y < ScreenHeight; ++y)
      std::memcpy(pixels + y * pitch, Machine.ScreenMemory + y * ScreenWidth, ScreenWidth);
    return;
  }
  for (int row = 0; row < TextRows; ++row)
    for (int column = 0; column < TextColumns; ++column) {
      const TextCell cell = Machine.Cells[row][column];
      const uint8_t* glyph = GlyphOrPlaceholder(cell.Character);
      // The top bit of the attribute is ignored, so the background is one of the first eight
      // colours: 0x9E gives ink 14 on paper 1.
      const uint8_t ink = cell.Attribute & 0x0F, paper = (cell.Attribute >> 4) & 0x07;
      for (int y = 0; y < GlyphHeight; ++y) {
        uint8_t* out = pixels + (row * GlyphHeight + y) * pitch + column * GlyphWidth;
        // The highest bit of a glyph row is its leftmost pixel.
        for (int x = 0; x < GlyphWidth; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? ink : paper;
      }
    }
}

void DisplayColours(uint8_t colours[256][3]) {
  // Text mode fills only the first 16 entries; the others stay black.
  std::memset(colours, 0, 256 * 3);
  if (!Machine.GraphicsMode) {
    std::memcpy(colours, TextColours, sizeof TextColours);
    return;
  }
  for (int i = 0; i < 256; ++i)
    for (int c = 0; c < 3; ++c) colours[i][c] = WidenComponent(Machine.ColorRegisters[3 * i + c]);
}

void DisplayWords(uint32_t words[256], PixelOrder order) {
  uint8_t colours[256][3];
  DisplayColours(colours);
  for (int i = 0; i < 256; ++i) {
    const uint32_t r = colours[i][0], g = colours[i][1], b = colours[i][2];
    // The top byte is full opacity in both orders. Pure red becomes 0xFFFF0000 as Argb and
    // 0xFF0000FF as Abgr.
    words[i] = order == PixelOrder::Argb ? 0xFF000000u | r << 16 | g << 8 | b
                                         : 0xFF000000u | b << 16 | g << 8 | r;
  }
}

// Here the pitch counts 32-bit words, not bytes as in a byte buffer.
void DisplayPixels(uint32_t* pixels, int pitch, PixelOrder order) {
  uint32_t words[256];
  DisplayWords(words, order);
  // Sized for the text picture, so a graphics screen with more pixels would need a larger buffer.
  // Being static, it is shared by all calls, which must not overlap.
  static uint8_t indices[TextPixelWidth * TextPixelHeight];
  const int width = DisplayWidth(), height = DisplayHeight();
  DisplayIndices(indices, width);
  for (int y = 0; y < height; ++y) {
    const uint8_t* in = indices + y * width;
    uint32_t* out = pixels + y * pitch;
    for (int x = 0; x < width; ++x) out[x] = words[in[x]];
  }
}

// Compares only what the current mode shows: writes to the screen page during text mode do not
// count as a change.
bool DisplayChanged() {
  if (!Last.Valid || Last.GraphicsMode != Machine.GraphicsMode) return true;
  if (!Machine.GraphicsMode) return std::memcmp(Last.Cells, Machine.Cells, sizeof Last.Cells) != 0;
  return std::memcmp(Last.ScreenMemory, Machine.ScreenMemory, PageBytes) != 0 ||
         std::memcmp(Last.ColorRegisters, Machine.ColorRegisters, sizeof Last.ColorRegisters) != 0;
}

// Saves only the current mode's data and leaves the other mode's copy stale. That does no harm,
// because a change of mode alone makes DisplayChanged true before any copy is compared.
void DisplayShown() {
  Last.Valid = true;
  Last.GraphicsMode = Machine.GraphicsMode;
  if (Machine.GraphicsMode) {
    std::memcpy(Last.ScreenMemory, Machine.ScreenMemory, PageBytes);
    std::memcpy(Last.ColorRegisters, Machine.ColorRegisters, sizeof Last.ColorRegisters);
  } else {
    std::memcpy(Last.Cells, Machine.Cells, sizeof Last.Cells);
  }
}

void DisplayInvalidate() { Last.Valid = false; }
