// The sprite sheet's layout: every rectangle the game cuts holds a picture,
// and the pixels that rectangles share, or that no digit owns, stay empty.
#include <gtest/gtest.h>

#include "asset_files.h"
#include "sheet_layout.h"

namespace {

int InkCount(const Rect& r) {
  int n = 0;
  for (int y = 0; y < r.H; ++y)
    for (int x = 0; x < r.W; ++x) n += SpritePixel(r, x, y) != 0;
  return n;
}

TEST(SpriteSheet, IsAWholePicture) { EXPECT_EQ(GameFile("pictures.dph").size(), 64000u); }

TEST(SpriteSheet, GeneratorDrawsAtTheRectanglesTheGameCuts) {
  for (const Rect& e : ExpectedRects) {
    const SheetRect* r = FindSheetRect(e.Number);
    ASSERT_NE(r, nullptr) << "sprite " << e.Number;
    EXPECT_EQ(r->X, e.X) << "sprite " << e.Number;
    EXPECT_EQ(r->Y, e.Y) << "sprite " << e.Number;
    EXPECT_EQ(r->W, e.W) << "sprite " << e.Number;
    EXPECT_EQ(r->H, e.H) << "sprite " << e.Number;
  }
  EXPECT_EQ(std::size(SheetRects), std::size(ExpectedRects));
}

TEST(SpriteSheet, EveryRectangleShowsSomething) {
  for (const Rect& r : ExpectedRects) {
    int ink = InkCount(r);
    // Lettering is sparse, but even a short word or an 8 x 8 arrow has this much.
    EXPECT_GE(ink, std::max(30, r.W * r.H / 10)) << "sprite " << r.Number << " is nearly empty";
  }
}

// Pixels inside two rectangles are drawn by both sprites; they are kept
// transparent so that neither shows a piece of the other.
TEST(SpriteSheet, SharedPixelsAreTransparent) {
  int shared = 0;
  for (const Rect& a : ExpectedRects)
    for (const Rect& b : ExpectedRects) {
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
    const Rect& upper = ExpectedRect(p[0]);
    const Rect& lower = ExpectedRect(p[1]);
    EXPECT_EQ(upper.Y + upper.H - 1, p[2]);
    EXPECT_EQ(lower.Y, p[2]);
    EXPECT_GT(InkCount(upper), 40) << p[0];
    EXPECT_GT(InkCount(lower), 40) << p[1];
  }
}

TEST(SpriteSheet, ColumnBetweenDigitsFiveAndSixIsUnused) {
  for (int y = 123; y < 135; ++y) EXPECT_EQ(SheetPixel(140, y), 0) << "row " << y;
  // The digits either side of it do reach their own edge columns.
  EXPECT_EQ(ExpectedRect(105).X + 10, 140);
  EXPECT_EQ(ExpectedRect(106).X, 141);
}

TEST(SpriteSheet, PointerTipIsItsHotSpot) {
  const Rect& p = ExpectedRect(5);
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
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(InkCount(ExpectedRect(n)), 400) << "cell " << n;
}

TEST(SpriteSheet, PixelsOutsideAllRectanglesAreEmpty) {
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      bool inside = false;
      for (const Rect& r : ExpectedRects)
        inside |= x >= r.X && x < r.X + r.W && y >= r.Y && y < r.Y + r.H;
      if (!inside) {
        ASSERT_EQ(SheetPixel(x, y), 0) << "(" << x << ", " << y << ")";
      }
    }
}

}  // namespace
