// The sprite table, and drawing from the sheet with colour 0 transparent.
#include "video/sprites.h"

#include <cstdio>

#include "engine/board.h"
#include "engine/settings.h"
#include "video/pages.h"

SpriteRect Sprites[256];

namespace {

struct SpriteDefinition {
  int16_t Number, X, Y, W, H;
};

// Where each piece lies in the sheet: board cells 1-4, pointer 5, buttons,
// labels and arrows 6-31, digits 100-109.
constexpr SpriteDefinition SpriteTable[] = {
    {1, 0, 0, 20, 20},      {2, 20, 0, 20, 20},     {3, 40, 0, 20, 20},
    {4, 60, 0, 20, 20},     {5, 0, 20, 20, 22},     {6, 20, 20, 20, 20},
    {7, 40, 20, 20, 20},    {8, 21, 40, 20, 20},    {9, 41, 40, 20, 20},
    {10, 0, 43, 8, 8},      {11, 11, 43, 8, 8},     {12, 0, 54, 8, 8},
    {13, 11, 54, 8, 8},     {14, 0, 65, 60, 20},    {15, 0, 85, 60, 20},
    {16, 0, 105, 80, 25},   {17, 0, 131, 80, 25},   {18, 0, 157, 60, 20},
    {19, 0, 177, 60, 20},   {20, 80, 0, 80, 15},    {21, 80, 14, 80, 15},
    {22, 80, 28, 80, 12},   {23, 80, 40, 120, 20},  {24, 80, 60, 120, 22},
    {25, 80, 83, 80, 13},   {26, 80, 96, 125, 13},  {27, 80, 109, 120, 14},
    {28, 80, 135, 155, 12}, {29, 80, 147, 155, 12}, {30, 80, 158, 150, 12},
    {31, 80, 170, 150, 12}, {100, 80, 123, 10, 12}, {101, 90, 123, 10, 12},
    {102, 100, 123, 10, 12}, {103, 110, 123, 10, 12}, {104, 120, 123, 10, 12},
    {105, 130, 123, 10, 12}, {106, 141, 123, 10, 12}, {107, 151, 123, 10, 12},
    {108, 161, 123, 10, 12}, {109, 171, 123, 10, 12},
};

bool ValidNumber(int16_t number) { return number >= 1 && number <= 255; }

}  // namespace

void DefineSprite(int16_t number, int16_t x, int16_t y, int16_t w, int16_t h) {
  if (!ValidNumber(number)) return;
  Sprites[number] = SpriteRect{x, y, w, h};
}

void DefineSprites() {
  for (const SpriteDefinition& s : SpriteTable) DefineSprite(s.Number, s.X, s.Y, s.W, s.H);
}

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

void DrawNumber(uint8_t* page, int32_t value, int16_t x, int16_t y) {
  char text[12];
  const int length = std::snprintf(text, sizeof text, "%d", static_cast<int>(value));
  for (int i = length; i >= 1; --i) {
    const char ch = text[i - 1];
    if (ch >= '0' && ch <= '9')
      DrawSprite(page, static_cast<int16_t>(100 + (ch - '0')),
                 static_cast<int16_t>(x - 10 * (length - i)), y);
  }
}

bool InRect(uint16_t x, uint16_t y, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom) {
  return x >= left && x <= right && y >= top && y <= bottom;
}

void DrawBoard(uint8_t* page, int16_t left) {
  // The board table holds 10 x 10 cells; larger settings are never valid.
  const int rows = Settings.Rows < MaxRows ? Settings.Rows : MaxRows;
  const int columns = Settings.Columns < MaxColumns ? Settings.Columns : MaxColumns;
  const int top = (200 - 20 * Settings.Rows) / 2;
  int y = top;
  for (int r = rows; r >= 1; --r, y += 20) {
    int x = left;
    for (int c = 1; c <= columns; ++c, x += 20) {
      int16_t sprite = 0;
      switch (Board[c][r]) {
        case Empty: sprite = 3; break;
        case 0: sprite = 1; break;
        case 1: sprite = 2; break;
        case WinMark: sprite = 4; break;
        default: continue;   // the page keeps what it held there
      }
      DrawSprite(page, sprite, static_cast<int16_t>(x), static_cast<int16_t>(y));
    }
  }
}
