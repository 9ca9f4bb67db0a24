// The sheet as the game itself draws it: its sprite table cuts the pictures
// this generator drew, and the views composed from them keep every label,
// number, arrow and button clear of the others.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "asset_files.h"
#include "sheet_layout.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

class GameDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildRowTable();
    std::memcpy(sheet_, Sheet().data(), sizeof sheet_);
    SheetPage = sheet_;
    DefineSprites();
  }
  void TearDown() override { SheetPage = nullptr; }

  // One thing the view draws: a sprite, or a number ending at (X, Y).
  struct Item {
    const char* Name;
    int Sprite;   // 0 for a number
    int Value;
    int X, Y;
  };

  // Draws each item alone and reports every pixel that two of them cover.
  void ExpectApart(const std::vector<Item>& items, int gap) {
    std::vector<int> owner(64000, -1);
    static uint8_t page[64000];
    for (size_t i = 0; i < items.size(); ++i) {
      std::memset(page, 0, sizeof page);
      const Item& it = items[i];
      if (it.Sprite) DrawSprite(page, static_cast<int16_t>(it.Sprite), static_cast<int16_t>(it.X),
                                static_cast<int16_t>(it.Y));
      else DrawNumber(page, it.Value, static_cast<int16_t>(it.X), static_cast<int16_t>(it.Y));
      int drawn = 0;
      for (int p = 0; p < 64000; ++p) {
        if (!page[p]) continue;
        ++drawn;
        int x = p % 320, y = p / 320;
        for (int dy = -gap; dy <= gap; ++dy)
          for (int dx = -gap; dx <= gap; ++dx) {
            int qx = x + dx, qy = y + dy;
            if (qx < 0 || qy < 0 || qx >= 320 || qy >= 200) continue;
            int o = owner[qy * 320 + qx];
            if (o >= 0 && o != static_cast<int>(i)) {
              ADD_FAILURE() << it.Name << " runs into " << items[o].Name << " at (" << x << ", " << y << ")";
              return;
            }
          }
      }
      EXPECT_GT(drawn, 0) << it.Name << " draws nothing";
      for (int p = 0; p < 64000; ++p)
        if (page[p]) owner[p] = static_cast<int>(i);
    }
  }

  uint8_t sheet_[64000];
};

TEST_F(GameDrawing, GameCutsTheRectanglesThatWereDrawn) {
  for (const SheetRect& r : SheetRects) {
    const SpriteRect& s = Sprites[r.Number];
    EXPECT_EQ(s.X, r.X) << "sprite " << r.Number;
    EXPECT_EQ(s.Y, r.Y) << "sprite " << r.Number;
    EXPECT_EQ(s.W, r.W) << "sprite " << r.Number;
    EXPECT_EQ(s.H, r.H) << "sprite " << r.Number;
  }
}

// The settings view with its widest values: labels, numbers and arrows stand
// apart with at least a pixel of background between them.
TEST_F(GameDrawing, SettingsViewKeepsEverythingApart) {
  struct Variant {
    int Columns, Rows, Run, LevelSprite, LevelY, StartsSprite, StartsY;
    bool Lit;
  };
  const Variant variants[] = {
      {10, 10, 7, 25, 112, 28, 142, false},
      {10, 10, 7, 26, 110, 29, 140, true},
      {3, 3, 3, 27, 111, 28, 142, true},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.Columns);
    int lit = v.Lit ? 1 : 0;
    std::vector<Item> items = {
        {"Quit", 6 + lit, 0, 300, 0},
        {"Help", 8 + lit, 0, 280, 0},
        {"Back", 18 + lit, 0, 250, 170},
        {"Columns label", 20, 0, 20, 20},
        {"Columns number", 0, v.Columns, 110, 20},
        {"Columns up", 10 + lit, 0, 5, 17},
        {"Columns down", 12 + lit, 0, 5, 28},
        {"Rows label", 21, 0, 40, 50},
        {"Rows number", 0, v.Rows, 130, 50},
        {"Rows up", 10, 0, 25, 47},
        {"Rows down", 12, 0, 25, 58},
        {"Run label", 22, 0, 60, 80},
        {"Run number", 0, v.Run, 150, 80},
        {"Run up", 10, 0, 45, 77},
        {"Run down", 12, 0, 45, 88},
        {"Level label", v.LevelSprite, 0, 80, v.LevelY},
        {"Level up", 10, 0, 65, 107},
        {"Level down", 12, 0, 65, 118},
        {"Starts label", v.StartsSprite, 0, 100, v.StartsY},
        {"Starts up", 10, 0, 85, 137},
        {"Starts down", 12, 0, 85, 148},
        {"Credits", 23 + lit, 0, 200, 50},
        {"Default", v.Lit ? 31 : 30, 0, 20, v.Lit ? 181 : 179},
    };
    ExpectApart(items, 1);
  }
}

TEST_F(GameDrawing, MainViewButtonsStandApart) {
  for (int lit = 0; lit <= 1; ++lit) {
    std::vector<Item> items = {
        {"Quit", 6 + lit, 0, 300, 0},
        {"Help", 8 + lit, 0, 280, 0},
        {"Play", 14 + lit, 0, 250, 170},
        {"Settings", 16 + lit, 0, 10, 140},
    };
    ExpectApart(items, 0);
  }
}

TEST_F(GameDrawing, LevelAndStartsLabelsShareOneLine) {
  // The three Level labels are drawn at y 112, 110 and 111, the two
  // ComputerStarts labels at 142 and 140: switching between them must not
  // make the lettering jump. Compare the lowest row of capital-height ink.
  auto baseline = [](int sprite, int y) {
    static uint8_t page[64000];
    std::memset(page, 0, sizeof page);
    DrawSprite(page, static_cast<int16_t>(sprite), 80, static_cast<int16_t>(y));
    // The first column of ink belongs to "L" or "C", which end on the baseline.
    for (int x = 0; x < 320; ++x)
      for (int row = 199; row >= 0; --row)
        if (page[row * 320 + x] != 0) return row;
    return -1;
  };
  EXPECT_EQ(baseline(25, 112), baseline(26, 110));
  EXPECT_EQ(baseline(25, 112), baseline(27, 111));
  EXPECT_EQ(baseline(28, 142), baseline(29, 140));
}

}  // namespace
