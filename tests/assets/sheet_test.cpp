// The sprite sheet's layout: every rectangle the game cuts holds a picture,
// and the pixels that rectangles share, or that no digit owns, stay empty.
#include <gtest/gtest.h>

#include <vector>

#include "asset_files.h"

namespace {

int InkCount(const Rect& r) {
  int n = 0;
  for (int y = 0; y < r.H; ++y)
    for (int x = 0; x < r.W; ++x) n += SpritePixel(r, x, y) != 0;
  return n;
}

TEST(SpriteSheet, IsAWholePicture) { EXPECT_EQ(GameFile("pictures.dph").size(), 64000u); }

// The rectangles against what the game's drawing needs of them, rather than
// against a copy of the table: every sprite the game draws is cut, inside
// the sheet; the board cells are the 20 x 20 squares the board steps by; the
// digits are as wide as a number steps (10) and stand on one row; a button's
// two looks are cut alike, but for the lit Credits, two rows taller as it
// shows pressed in; the arrows fit the 11 x 11 hit boxes they stand in.
TEST(SpriteSheet, RectanglesSuitHowTheGameDrawsThem) {
  std::vector<int> numbers, drawn;
  for (const Rect& r : SheetRects) numbers.push_back(r.Number);
  for (int n = 1; n <= 31; ++n) drawn.push_back(n);
  for (int d = 0; d <= 9; ++d) drawn.push_back(100 + d);
  EXPECT_EQ(numbers, drawn);

  for (const Rect& r : SheetRects) {
    EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.W > 0 && r.H > 0 && r.X + r.W <= 320 && r.Y + r.H <= 200)
        << "sprite " << r.Number;
  }
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(SheetRectOf(n).W, 20) << "cell " << n;
    EXPECT_EQ(SheetRectOf(n).H, 20) << "cell " << n;
  }
  for (int d = 0; d <= 9; ++d) {
    EXPECT_EQ(SheetRectOf(100 + d).W, 10) << "digit " << d;
    EXPECT_EQ(SheetRectOf(100 + d).H, SheetRectOf(100).H) << "digit " << d;
    EXPECT_EQ(SheetRectOf(100 + d).Y, SheetRectOf(100).Y) << "digit " << d;
  }
  const int looks[][2] = {{6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15},
                          {16, 17}, {18, 19}, {23, 24}, {30, 31}};
  for (const auto& [normal, lit] : looks) {
    const int taller = normal == 23 ? 2 : 0;
    EXPECT_EQ(SheetRectOf(lit).W, SheetRectOf(normal).W) << "sprites " << normal << ", " << lit;
    EXPECT_EQ(SheetRectOf(lit).H, SheetRectOf(normal).H + taller)
        << "sprites " << normal << ", " << lit;
  }
  for (int n = 10; n <= 13; ++n) {
    EXPECT_LE(SheetRectOf(n).W, 11) << "arrow " << n;
    EXPECT_LE(SheetRectOf(n).H, 11) << "arrow " << n;
  }
}

TEST(SpriteSheet, EveryRectangleShowsSomething) {
  for (const Rect& r : SheetRects) {
    int ink = InkCount(r);
    // Lettering is sparse, but even a short word or an 8 x 8 arrow has this much.
    EXPECT_GE(ink, std::max(30, r.W * r.H / 10)) << "sprite " << r.Number << " is nearly empty";
  }
}

// Pixels inside two rectangles are drawn by both sprites; they are kept
// transparent so that neither shows a piece of the other.
TEST(SpriteSheet, SharedPixelsAreTransparent) {
  int shared = 0;
  for (const Rect& a : SheetRects)
    for (const Rect& b : SheetRects) {
      if (a.Number >= b.Number) continue;
      for (int y = std::max(a.Y, b.Y); y < std::min(a.Y + a.H, b.Y + b.H); ++y)
        for (int x = std::max(a.X, b.X); x < std::min(a.X + a.W, b.X + b.W); ++x) {
          ++shared;
          EXPECT_EQ(SheetPixel(x, y), 0) << "sprites " << a.Number << " and " << b.Number << " at (" << x
                                         << ", " << y << ")";
        }
    }
  // Rows 14, 28 and 158 are the only shared ones: 80 + 80 + 150 pixels.
  EXPECT_EQ(shared, 310);
}

TEST(SpriteSheet, StackedSpritesKeepInkNextToTheSharedRow) {
  // Clearing the shared row must not have wiped out the sprites beside it.
  const int pairs[][3] = {{20, 21, 14}, {21, 22, 28}, {29, 30, 158}};
  for (const auto& p : pairs) {
    const Rect& upper = SheetRectOf(p[0]);
    const Rect& lower = SheetRectOf(p[1]);
    EXPECT_EQ(upper.Y + upper.H - 1, p[2]);
    EXPECT_EQ(lower.Y, p[2]);
    EXPECT_GT(InkCount(upper), 40) << p[0];
    EXPECT_GT(InkCount(lower), 40) << p[1];
  }
}

TEST(SpriteSheet, ColumnBetweenDigitsFiveAndSixIsUnused) {
  for (int y = 123; y < 135; ++y) EXPECT_EQ(SheetPixel(140, y), 0) << "row " << y;
  // The digits either side of it do reach their own edge columns.
  EXPECT_EQ(SheetRectOf(105).X + 10, 140);
  EXPECT_EQ(SheetRectOf(106).X, 141);
}

TEST(SpriteSheet, PointerTipIsItsHotSpot) {
  const Rect& p = SheetRectOf(5);
  // The game draws the pointer at (x - 1, y - 2): pixel (1, 2) is the tip.
  EXPECT_NE(SpritePixel(p, 1, 2), 0);
  // Nothing above the tip or to its left, so the tip is the arrow's top left point.
  for (int y = 0; y < p.H; ++y) EXPECT_EQ(SpritePixel(p, 0, y), 0) << "column 0, row " << y;
  for (int x = 0; x < p.W; ++x) {
    EXPECT_EQ(SpritePixel(p, x, 0), 0) << "row 0, column " << x;
    EXPECT_EQ(SpritePixel(p, x, 1), 0) << "row 1, column " << x;
  }
  // The corners away from the tip are transparent: the arrow is not a box.
  const int corners[][2] = {{19, 0}, {0, 21}, {19, 21}, {19, 2}, {1, 21}};
  for (const auto& c : corners) EXPECT_EQ(SpritePixel(p, c[0], c[1]), 0) << c[0] << ", " << c[1];
  // The arrow runs down and to the right from the tip.
  EXPECT_NE(SpritePixel(p, 1, 12), 0);
  EXPECT_NE(SpritePixel(p, 8, 12), 0);
}

TEST(SpriteSheet, BoardCellsAreOpaque) {
  // A board drawn over the background must hide it completely.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(InkCount(SheetRectOf(n)), 400) << "cell " << n;
}

TEST(SpriteSheet, PixelsOutsideAllRectanglesAreEmpty) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool inside = false;
      for (const Rect& r : SheetRects)
        inside |= x >= r.X && x < r.X + r.W && y >= r.Y && y < r.Y + r.H;
      if (!inside) {
        ASSERT_EQ(SheetPixel(x, y), 0) << "(" << x << ", " << y << ")";
      }
    }
}

}  // namespace
