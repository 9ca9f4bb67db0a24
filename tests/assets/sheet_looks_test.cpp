// What the sprites have to show: highlighted looks that differ from the
// normal ones, lettering that reads on the settings background, and pieces
// that differ in more than colour.
#include <gtest/gtest.h>

#include <cmath>

#include "asset_files.h"

namespace {

constexpr uint8_t SettingsBackColour = 163;

double Lum(uint8_t index) { return Luminance(GamePalette6(), index); }

// Pixels that stand out against the settings background.
int ContrastingPixels(const Rect& r, double margin) {
  int n = 0;
  for (int y = 0; y < r.H; ++y)
    for (int x = 0; x < r.W; ++x) {
      uint8_t p = SpritePixel(r, x, y);
      if (p != 0 && std::fabs(Lum(p) - Lum(SettingsBackColour)) >= margin) ++n;
    }
  return n;
}

TEST(SpriteLooks, HighlightedButtonsDifferFromNormal) {
  struct Pair {
    int Normal, Lit;
  };
  const Pair pairs[] = {{6, 7}, {8, 9}, {10, 11}, {12, 13}, {14, 15}, {16, 17}, {18, 19}, {23, 24}, {30, 31}};
  for (const Pair& p : pairs) {
    const Rect& a = SheetRectOf(p.Normal);
    const Rect& b = SheetRectOf(p.Lit);
    int differ = 0, area = std::min(a.W, b.W) * std::min(a.H, b.H);
    for (int y = 0; y < std::min(a.H, b.H); ++y)
      for (int x = 0; x < std::min(a.W, b.W); ++x) differ += SpritePixel(a, x, y) != SpritePixel(b, x, y);
    EXPECT_GE(differ, area / 4) << "sprites " << p.Normal << " and " << p.Lit;
  }
}

TEST(SpriteLooks, AlternativeLabelsDiffer) {
  // Only one of these is shown at a time; each must say something else.
  const int groups[][2] = {{25, 26}, {25, 27}, {26, 27}, {28, 29}};
  for (const auto& g : groups) {
    const Rect& a = SheetRectOf(g[0]);
    const Rect& b = SheetRectOf(g[1]);
    int differ = 0;
    for (int y = 0; y < std::min(a.H, b.H); ++y)
      for (int x = 0; x < std::min(a.W, b.W); ++x)
        differ += (SpritePixel(a, x, y) != 0) != (SpritePixel(b, x, y) != 0);
    EXPECT_GE(differ, 15) << "sprites " << g[0] << " and " << g[1];
  }
}

TEST(SpriteLooks, LabelsAndDigitsReadOnTheSettingsBackground) {
  const int labels[] = {20, 21, 22, 25, 26, 27, 28, 29};
  for (int n : labels) EXPECT_GE(ContrastingPixels(SheetRectOf(n), 0.35), 60) << "label " << n;
  for (int d = 0; d <= 9; ++d) EXPECT_GE(ContrastingPixels(SheetRectOf(100 + d), 0.35), 14) << "digit " << d;
  // The arrows next to every setting, too.
  for (int n = 10; n <= 13; ++n) EXPECT_GE(ContrastingPixels(SheetRectOf(n), 0.3), 12) << "arrow " << n;
}

// Pixels of a button whose luminance stands apart from the body around them,
// which is the commonest colour of each row; the rim rows and columns are
// left out.
int LetteringPixels(const Rect& r, double margin) {
  int n = 0;
  for (int y = 2; y < r.H - 2; ++y) {
    int count[256] = {};
    for (int x = 3; x < r.W - 3; ++x) ++count[SpritePixel(r, x, y)];
    count[0] = 0;
    int body = 0;
    for (int c = 1; c < 256; ++c)
      if (count[c] > count[body]) body = c;
    for (int x = 3; x < r.W - 3; ++x) {
      const uint8_t p = SpritePixel(r, x, y);
      if (p != 0 && std::fabs(Lum(p) - Lum(static_cast<uint8_t>(body))) >= margin) ++n;
    }
  }
  return n;
}

// The Default button's small lettering reads in both looks: on the pale lit
// body light lettering would all but vanish, leaving only its shadow.
TEST(SpriteLooks, DefaultLetteringStandsOutInBothLooks) {
  for (int n : {30, 31}) EXPECT_GE(LetteringPixels(SheetRectOf(n), 0.4), 200) << "sprite " << n;
}

TEST(SpriteLooks, DigitsAreTenDifferentShapes) {
  for (int a = 0; a <= 9; ++a)
    for (int b = a + 1; b <= 9; ++b) {
      const Rect& ra = SheetRectOf(100 + a);
      const Rect& rb = SheetRectOf(100 + b);
      int differ = 0;
      for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 10; ++x) {
          bool inkA = Lum(SpritePixel(ra, x, y)) > 0.5, inkB = Lum(SpritePixel(rb, x, y)) > 0.5;
          differ += inkA != inkB;
        }
      EXPECT_GE(differ, 6) << "digits " << a << " and " << b;
    }
}

// Screen x of a label's last lettering column: a number drawn right of it
// must not run into it.
TEST(SpriteLooks, LabelsLeaveRoomForTwoDigitNumbers) {
  struct Place {
    int Sprite, LabelX, NumberX;
  };
  // Labels at (20, 20), (40, 50), (60, 80); last digits at x 110, 130, 150.
  const Place places[] = {{20, 20, 110}, {21, 40, 130}, {22, 60, 150}};
  for (const Place& p : places) {
    const Rect& r = SheetRectOf(p.Sprite);
    int last = -1;
    for (int y = 0; y < r.H; ++y)
      for (int x = 0; x < r.W; ++x)
        if (SpritePixel(r, x, y) != 0) last = std::max(last, p.LabelX + x);
    const int tensDigit = p.NumberX - 10;
    EXPECT_LE(last, tensDigit - 3) << "label " << p.Sprite;
  }
}

// Shown in grey, the two pieces must still differ: the computer's carries a
// pattern, where the player's is plain.
TEST(SpriteLooks, PiecesDifferInShapeAsWellAsColour) {
  const Rect& human = SheetRectOf(1);
  const Rect& computer = SheetRectOf(2);
  // The face of a piece: the pixels within 4 of the cell's centre, inside
  // the rim.
  auto onFace = [](int x, int y) {
    double dx = x + 0.5 - 10, dy = y + 0.5 - 10;
    return dx * dx + dy * dy <= 16;
  };
  auto meanOnFace = [&](const Rect& r) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (onFace(x, y)) sum += Lum(SpritePixel(r, x, y)), ++n;
    return sum / n;
  };
  double mh = meanOnFace(human), mc = meanOnFace(computer);
  int patternPixels = 0, facePixels = 0;
  double humanSpread = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      if (!onFace(x, y)) continue;
      double h = Lum(SpritePixel(human, x, y)) - mh;
      double c = Lum(SpritePixel(computer, x, y)) - mc;
      humanSpread += std::fabs(h);
      ++facePixels;
      if (std::fabs(h - c) > 0.15) ++patternPixels;
    }
  EXPECT_GE(patternPixels, 12) << "the pieces' centres differ only in colour";
  EXPECT_LT(humanSpread / facePixels, 0.1) << "the player's piece should be the plain one";
}

TEST(SpriteLooks, EmptyHoleIsDarkAndWinningCellIsBright) {
  auto meanLum = [](int n) {
    const Rect& r = SheetRectOf(n);
    double sum = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) sum += Lum(SpritePixel(r, x, y));
    return sum / 400;
  };
  auto centreLum = [](int n) {
    const Rect& r = SheetRectOf(n);
    return (Lum(SpritePixel(r, 9, 9)) + Lum(SpritePixel(r, 10, 10)) + Lum(SpritePixel(r, 8, 11))) / 3;
  };
  EXPECT_LT(centreLum(3), 0.15);
  EXPECT_GT(centreLum(1), centreLum(3) + 0.1);
  EXPECT_GT(centreLum(2), centreLum(3) + 0.1);
  for (int n = 1; n <= 3; ++n) EXPECT_GT(meanLum(4), meanLum(n) + 0.15) << "cell " << n;
}

TEST(SpriteLooks, SettingsBackgroundIsADarkCalmColour) {
  // Light lettering needs a dark background: 163 must not be near white or
  // near the lettering's cream.
  EXPECT_LT(Lum(SettingsBackColour), 0.3);
  EXPECT_GT(Lum(SettingsBackColour), 0.02);
}

// Boards of every size stand in x 60..259: there the background holds only
// its quiet sky and hills, never a bright detail that could be taken for a
// piece or a button.
TEST(MenuBackground, IsCalmWhereBoardsStand) {
  const std::string& back = BackPicture();
  int jumps = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 60; x < 259; ++x) {
      double a = Lum(static_cast<uint8_t>(back[y * 320 + x]));
      double b = Lum(static_cast<uint8_t>(back[y * 320 + x + 1]));
      EXPECT_LT(a, 0.4) << "(" << x << ", " << y << ")";
      if (std::fabs(a - b) > 0.1) ++jumps;
    }
  EXPECT_LT(jumps, 200);
}

}  // namespace
