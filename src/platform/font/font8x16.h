// The game's own 8 x 16 text font, for the text screen and for the art.
#pragma once

#include <cstdint>

inline constexpr int GlyphWidth = 8, GlyphHeight = 16;

// The 16 rows of a character's glyph, top first, bit 7 the leftmost pixel;
// nullptr when the font has no glyph for the byte.
const uint8_t* FontGlyph(uint8_t code);
// What a byte without a glyph shows: a visible placeholder.
const uint8_t* PlaceholderGlyph();
// FontGlyph, or the placeholder when there is none.
const uint8_t* GlyphOrPlaceholder(uint8_t code);
