// The pointer, the Quit and Help icons and the small arrows of the settings.
#include <cstring>

#include "button_art.h"
#include "colours.h"
#include "lettering.h"
#include "sheet_layout.h"
#include "sheet_parts.h"

namespace {

// 'o' outline, 'w' fill, 'g' shaded fill. The tip is at column 1, row 2, the
// pixel that stands at the pointer's position.
const char* const PointerRows[22] = {
    "....................",
    "....................",
    ".o..................",
    ".oo.................",
    ".owo................",
    ".owwo...............",
    ".owwwo..............",
    ".owwwwo.............",
    ".owwwwwo............",
    ".owwwwwgo...........",
    ".owwwwwwgo..........",
    ".owwwwwwwgo.........",
    ".owwwwwwwwgo........",
    ".owwwwwwoooo........",
    ".owwwowwgo..........",
    ".owwo.owwgo.........",
    ".owo..owwgo.........",
    ".oo....owwgo........",
    ".o.....owwgo........",
    ".......oowwo........",
    ".........oo.........",
    "....................",
};

void DrawPointer(Picture& sheet) {
  Tile t = SpriteTile(sheet, PointerSprite);
  for (int y = 0; y < 22; ++y)
    for (int x = 0; x < 20; ++x) {
      char c = PointerRows[y][x];
      if (c == 'o') Plot(t, x, y, Ink);
      if (c == 'w') Plot(t, x, y, White);
      if (c == 'g') Plot(t, x, y, Shade(GreyRamp, 10));
    }
}

// A glyph drawn from rows of '#' with an outline in Ink.
void DrawIconGlyph(const Tile& t, const char* const* rows, int n, int x, int y, uint8_t fill) {
  auto ink = [&](int c, int r) {
    if (r < 0 || r >= n || c < 0 || c >= static_cast<int>(std::strlen(rows[r]))) return false;
    return rows[r][c] == '#';
  };
  for (int r = -1; r <= n; ++r)
    for (int c = -1; c < 20; ++c) {
      if (ink(c, r)) continue;
      bool near = ink(c - 1, r) || ink(c + 1, r) || ink(c, r - 1) || ink(c, r + 1);
      if (near) Plot(t, x + c, y + r, Ink);
    }
  for (int r = 0; r < n; ++r)
    for (int c = 0; rows[r][c]; ++c)
      if (rows[r][c] == '#') Plot(t, x + c, y + r, fill);
}

const char* const CrossRows[] = {
    "##....##", "###..###", ".######.", "..####..", "..####..", ".######.", "###..###", "##....##",
};
const char* const QuestionRows[] = {
    ".####.", "##..##", "....##", "...##.", "..##..", "..##..", "......", "..##..", "..##..",
};

void DrawIcon(Picture& sheet, int number, uint8_t ramp, bool lit, const char* const* rows, int n,
              int gx, int gy) {
  Tile t = SpriteTile(sheet, number);
  // The icons click one pixel right of where they are drawn (x 281..300 and
  // 301..320), so each leaves its first column clear: the icon matches its
  // hit box and the two icons stand apart.
  DrawButtonBody(t, 1, 0, 19, 19, 4, lit ? HighlightLook(ramp) : NormalLook(ramp));
  DrawIconGlyph(t, rows, n, gx, gy, lit ? Shade(AmberRamp, 15) : White);
}

// Up or down arrow: a small head on a stem.
void DrawArrow(Picture& sheet, int number, bool up, bool lit) {
  static const char* const rows[8] = {
      "...oo...", "..owwo..", ".owwwwo.", "owwwwwwo", "ooowwooo", "..owwo..", "..owwo..", "..oooo..",
  };
  Tile t = SpriteTile(sheet, number);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      char ch = rows[up ? r : 7 - r][c];
      if (ch == 'o') Plot(t, c, r, lit ? Shade(AmberRamp, 6) : Ink);
      // The fill shades from light to darker along the arrow.
      if (ch == 'w') {
        int s = up ? 15 - r : 8 + r;
        Plot(t, c, r, lit ? Shade(AmberRamp, s) : Shade(CreamRamp, s - 1));
      }
    }
}

}  // namespace

void DrawIcons(Picture& sheet) {
  DrawPointer(sheet);
  DrawIcon(sheet, QuitIcon, RedRamp, false, CrossRows, 8, 7, 5);
  DrawIcon(sheet, QuitIconLit, RedRamp, true, CrossRows, 8, 7, 5);
  DrawIcon(sheet, HelpIcon, VioletRamp, false, QuestionRows, 9, 8, 5);
  DrawIcon(sheet, HelpIconLit, VioletRamp, true, QuestionRows, 9, 8, 5);
  DrawArrow(sheet, UpArrow, true, false);
  DrawArrow(sheet, UpArrowLit, true, true);
  DrawArrow(sheet, DownArrow, false, false);
  DrawArrow(sheet, DownArrowLit, false, true);
}
