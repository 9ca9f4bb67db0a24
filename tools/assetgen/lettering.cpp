/*
 * Turns a string into a mask of ink pixels and paints that mask onto a tile with shadow, outline
 * and shaded fill. LargeText must fill the mask before PaintText reads it; PaintCentredLine does
 * both in turn. The layers go down in the order shadow, outline, ink, each worked out from the
 * mask rather than from what is already on the tile.
 */
#include <cstring>

#include "colours.h"
#include "lettering.h"
#include "platform/font/font8x16.h"

int LargeTextWidth(const char* text, int scale) {
  return static_cast<int>(std::strlen(text)) * GlyphWidth * scale;
}

void LargeText(TextMask& mask, const char* text, int scale) {
  std::memset(mask.Ink, 0, sizeof mask.Ink);
  mask.W = LargeTextWidth(text, scale);
  mask.H = GlyphHeight * scale;
  // Text wider than 320 is clipped, not refused: the drawing loop tests each pixel against these
  // clamped sizes before writing.
  if (mask.W > TextMask::MaxW) mask.W = TextMask::MaxW;
  if (mask.H > TextMask::MaxH) mask.H = TextMask::MaxH;
  int x = 0;
  for (const char* p = text; *p; ++p, x += GlyphWidth * scale) {
    const uint8_t* rows = GlyphOrPlaceholder(static_cast<uint8_t>(*p));
    for (int r = 0; r < GlyphHeight; ++r)
      for (int c = 0; c < GlyphWidth; ++c) {
        if (!(rows[r] & (0x80 >> c))) continue;
        for (int j = 0; j < scale; ++j)
          for (int i = 0; i < scale; ++i) {
            int mx = x + c * scale + i, my = r * scale + j;
            if (mx < mask.W && my < mask.H) mask.Ink[my][mx] = 1;
          }
      }
  }
  // Capitals fill rows 3..12 of a glyph; the shading runs over them.
  mask.InkTop = 3 * scale;
  mask.InkBottom = 13 * scale - 1;
}

namespace {

bool InkAt(const TextMask& mask, int x, int y) {
  return x >= 0 && y >= 0 && x < mask.W && y < mask.H && mask.Ink[y][x];
}

// True for a paper pixel that touches ink. With round set only the four straight neighbours count,
// so a pixel meeting ink just at a corner stays open.
bool OutlineAt(const TextMask& mask, int x, int y, bool round) {
  if (InkAt(mask, x, y)) return false;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if (round && dx != 0 && dy != 0) continue;
      if (InkAt(mask, x + dx, y + dy)) return true;
    }
  return false;
}

}  // namespace

void PaintText(const Tile& tile, const TextMask& mask, int x, int y, const TextStyle& style) {
  const bool outlined = style.OutlineColour != 0;
  // The shape that casts the shadow, outline included; a shadow pixel is plotted only where it
  // lands outside this shape.
  auto body = [&](int mx, int my) {
    return InkAt(mask, mx, my) || (outlined && OutlineAt(mask, mx, my, style.RoundOutline));
  };
  // Shadow first, under the outline and the ink.
  if (style.ShadowColour != 0)
    for (int my = -2; my < mask.H + 2; ++my)
      for (int mx = -2; mx < mask.W + 2; ++mx)
        if (body(mx, my) && !body(mx + style.ShadowDx, my + style.ShadowDy))
          Plot(tile, x + mx + style.ShadowDx, y + my + style.ShadowDy, style.ShadowColour);
  if (outlined)
    for (int my = -1; my <= mask.H; ++my)
      for (int mx = -1; mx <= mask.W; ++mx)
        if (OutlineAt(mask, mx, my, style.RoundOutline)) Plot(tile, x + mx, y + my, style.OutlineColour);
  int span = mask.InkBottom - mask.InkTop;
  for (int my = 0; my < mask.H; ++my) {
    // Rows above or below the capitals, such as those of descenders, keep the end shades through
    // the clamp.
    double t = span <= 0 ? 0.0 : static_cast<double>(my - mask.InkTop) / span;
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    // The half added or taken away makes the truncating cast round to nearest. From 15 to 6 at
    // scale 1, row 4 gives t = 1/9, -1 - 0.5 is cut to -1, and the shade is 14.
    int shade = style.TopShade + static_cast<int>((style.BottomShade - style.TopShade) * t +
                                                  (style.BottomShade >= style.TopShade ? 0.5 : -0.5));
    for (int mx = 0; mx < mask.W; ++mx)
      if (mask.Ink[my][mx]) Plot(tile, x + mx, y + my, Shade(style.FillRamp, shade));
  }
}

void PaintCentred(const Tile& tile, const TextMask& mask, int y, const TextStyle& style) {
  PaintText(tile, mask, (tile.W - mask.W) / 2, y, style);
}

void PaintCentredLine(const Tile& tile, const char* text, int scale, int y, const TextStyle& style) {
  static TextMask mask;   // too large for the stack
  LargeText(mask, text, scale);
  PaintCentred(tile, mask, y, style);
}
