// The generated files as the tests see them, read from the game folder.
#pragma once

#include <cstdint>
#include <string>

#include "sheet_layout.h"

// A sprite's rectangle, as the game cuts it from the sheet and the generator
// draws into it (one table serves both; the end-to-end tests hold the game's
// pictures to a table of their own).
using Rect = SheetRect;
// The rectangle of a sprite number; throws when the sheet has none.
const Rect& SheetRectOf(int number);

std::string GameFile(const char* name);   // whole file; empty when missing
const std::string& Sheet();               // pictures.dph
const std::string& BackPicture();         // back1.dph

// The palette in the game's 6-bit form, with entry 0 black as the game makes it.
struct GameColours {
  uint8_t Rgb[768];
};
const GameColours& GamePalette6();
double Luminance(const GameColours& palette, uint8_t index);   // 0..1

inline uint8_t SheetPixel(int x, int y) { return static_cast<uint8_t>(Sheet()[y * 320 + x]); }
inline uint8_t SpritePixel(const Rect& r, int x, int y) { return SheetPixel(r.X + x, r.Y + y); }
