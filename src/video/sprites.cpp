// The sprite table, and drawing from the sheet with colour 0 transparent.
#include "video/sprites.h"

#include <cstdio>

#include "engine/board.h"
#include "engine/settings.h"
#include "video/pages.h"
#include "video/sprite_table.h"

// Being a global it starts zeroed, so an entry not yet defined has width 0 and DrawSprite draws
// nothing for it; DefineSprites has to run before any drawing shows.
SpriteRect Sprites[256];

namespace {

bool ValidNumber(int16_t number) { return number >= 1 && number <= 255; }

}  // namespace

void DefineSprite(int16_t number, int16_t x, int16_t y, int16_t w, int16_t h) {
  if (!ValidNumber(number)) return;
  Sprites[number] = SpriteRect{x, y, w, h};
}

void DefineSprites() {
  for (const SpriteDefinition& s : SpriteTable) DefineSprite(s.Number, s.X, s.Y, s.W, s.H);
}

// The sheet rectangle is checked as a whole, but the target is clipped pixel by pixel, so x and y
// may be negative or run past the screen edge.
void DrawSprite(uint8_t* page, int16_t sprite, int16_t x, int16_t y) {
  if (!ValidNumber(sprite)) return;
  const SpriteRect s = Sprites[sprite];
  if (s.W <= 0 || s.H <= 0) return;
  // A rectangle reaching outside the sheet would read past it.
  if (s.X < 0 || s.Y < 0 || s.X + s.W > ScreenWidth || s.Y + s.H > ScreenHeight) return;
  for (int r = 0; r < s.H; ++r) {
    const uint8_t* source = SheetPage + RowOffset[s.Y + r] + s.X;
    const int ty = y + r;
    for (int c = 0; c < s.W; ++c) {
      const uint8_t p = source[c];
      if (p == 0) continue;
      const int tx = x + c;
      if (tx >= 0 && tx <= ScreenWidth - 1 && ty >= 0 && ty <= ScreenHeight - 1)
        page[RowOffset[ty] + tx] = p;
    }
  }
}

// x is the left edge of the last digit and the number grows leftwards, 10 pixels a digit: 305 at x
// = 100 puts 5 at 100, 0 at 90 and 3 at 80. A minus sign is not drawn.
void DrawNumber(uint8_t* page, int32_t value, int16_t x, int16_t y) {
  // Just fits -2147483648: eleven characters and the terminator.
  char text[12];
  const int length = std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  for (int i = length; i >= 1; --i) {
    const char ch = text[i - 1];
    if (ch >= '0' && ch <= '9')
      DrawSprite(page, static_cast<int16_t>(Digit0 + (ch - '0')),
                 static_cast<int16_t>(x - 10 * (length - i)), y);
  }
}

// All four edges are inclusive: left 10 and right 19 span ten pixels.
bool InRect(uint16_t x, uint16_t y, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

void DrawBoard(uint8_t* page, int16_t left) {
  // The board table holds 10 x 10 cells; larger settings are never valid.
  const int rows = Settings.Rows < MaxRows ? Settings.Rows : MaxRows;
  const int columns = Settings.Columns < MaxColumns ? Settings.Columns : MaxColumns;
  // Centres the 20-pixel rows on a height of 200: six rows give top = 40, with row 6 at y = 40 and
  // row 1 lowest at y = 140.
  const int top = (200 - 20 * Settings.Rows) / 2;
  int y = top;
  for (int r = rows; r >= 1; --r, y += 20) {
    int x = left;
    for (int c = 1; c <= columns; ++c, x += 20) {
      int16_t sprite = 0;
      switch (Board[c][r]) {
        case Empty: sprite = EmptyCell; break;
        case 0: sprite = HumanCell; break;
        case 1: sprite = ComputerCell; break;
        case WinMark: sprite = WinningCell; break;
        default: continue;   // the page keeps what it held there
      }
      DrawSprite(page, sprite, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
  }
}
