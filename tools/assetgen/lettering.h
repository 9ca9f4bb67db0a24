// Lettering for the art: a compact font of our own for the small sprite
// labels, and the game's 8 x 16 font scaled up for titles and buttons.
#pragma once

#include <cstdint>

#include "canvas.h"

// Ink of a line of text, one byte per pixel (1 ink, 0 paper), before styling.
struct TextMask {
  static constexpr int MaxW = 320, MaxH = 64;
  uint8_t Ink[MaxH][MaxW];
  int W, H;
  int InkTop, InkBottom;   // first and last rows holding ink
};

// Compact font: capitals and digits 7 rows tall, descenders 2 more, so a line
// is 9 rows; `bold` thickens every stroke by one pixel to the right.
void SmallText(TextMask& mask, const char* text, bool bold);
int SmallTextWidth(const char* text, bool bold);

// The 8 x 16 font, each pixel drawn as scale x scale.
void LargeText(TextMask& mask, const char* text, int scale);
int LargeTextWidth(const char* text, int scale);

// How a mask is painted: the ink runs from shade TopShade to BottomShade of
// FillRamp between the first and last ink rows; an outline of OutlineColour
// around it (0 for none) and a drop shadow of ShadowColour (0 for none).
// Styles name only what they use; the rest stays 0.
struct TextStyle {
  uint8_t FillRamp = 0;
  int TopShade = 0, BottomShade = 0;
  uint8_t OutlineColour = 0;
  bool RoundOutline = false;   // leave the outline's diagonal corners open
  uint8_t ShadowColour = 0;
  int ShadowDx = 0, ShadowDy = 0;
};

// Paints the mask with its top left corner at (x, y) of the tile.
void PaintText(const Tile& tile, const TextMask& mask, int x, int y, const TextStyle& style);
// Small or large text centred on the tile horizontally, top of the mask at y.
void PaintCentred(const Tile& tile, const TextMask& mask, int y, const TextStyle& style);
// A line of the large font at the given scale, centred the same way.
void PaintCentredLine(const Tile& tile, const char* text, int scale, int y, const TextStyle& style);
