#include "platform/font/font8x16.h"

#include "platform/font/font_table.h"

namespace {

// A hollow box, clearly not a letter, so a byte without a glyph still shows.
constexpr uint8_t Placeholder[16] = {0x00, 0x00, 0xFE, 0x82, 0x82, 0x82, 0x82, 0x82,
                                     0x82, 0x82, 0x82, 0x82, 0x82, 0xFE, 0x00, 0x00};

}  // namespace

const uint8_t* FontGlyph(uint8_t code) {
  if (code < FirstGlyphCode || code > LastGlyphCode) return nullptr;
  return FontTable[code - FirstGlyphCode];
}

const uint8_t* PlaceholderGlyph() { return Placeholder; }

const uint8_t* GlyphOrPlaceholder(uint8_t code) {
  const uint8_t* glyph = FontGlyph(code);
  return glyph ? glyph : Placeholder;
}
