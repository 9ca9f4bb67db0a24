// Reading the hand-drawn font text: used by the build-time converter and by
// the tests, never by the game itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr int FirstGlyphCode = 0x20, LastGlyphCode = 0x7E;
inline constexpr int GlyphCount = LastGlyphCode - FirstGlyphCode + 1;

struct FontText {
  uint8_t rows[GlyphCount][16];  // [code - FirstGlyphCode][row], bit 7 leftmost
};

// Parses the whole text. On failure returns false and sets error to one line
// naming the line number and what is wrong; font is then unusable.
bool ParseFontText(const char* text, size_t length, FontText& font, std::string& error);
