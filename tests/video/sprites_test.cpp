/*
 * Checks sprite, number and board drawing by rendering from a made-up sprite sheet into a private
 * target page and inspecting single pixels. SetUp rebuilds the sprite table, empties the sheet and
 * fills the target with a background colour, so whatever differs from that colour was drawn. Each
 * test paints known colours into the sheet rectangles it needs, draws, then checks positions and
 * the total of changed pixels, which also catches stray writes. The board tests build on the same
 * fixture and add the global Settings and Board.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstring>

#include "engine/board.h"
#include "engine/settings.h"
#include "platform/headless/headless_state.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

std::array<uint8_t, PageSize> Sheet, Target;
// CountNot(Background) equals the number of drawn pixels only while no drawn pixel has colour 99,
// so test colours used with it must avoid 99.
constexpr uint8_t Background = 99;

class SpritesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    BuildRowTable();
    // Tests define extra entries such as 40, 60 and 200 in this global table. Clearing it before
    // DefineSprites keeps them from leaking into the next test.
    std::memset(Sprites, 0, sizeof Sprites);
    DefineSprites();
    SheetPage = Sheet.data();
    Sheet.fill(0);
    Target.fill(Background);
  }
  // There is no clipping here: the rectangle must lie inside the 320 x 200 sheet, or the write
  // leaves the array.
  static void FillSheet(int x, int y, int w, int h, uint8_t colour) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c) Sheet[r * 320 + c] = colour;
  }
  // The sheet rectangle of a sprite, each pixel a colour of its own place.
  static void PatternSprite(int number) {
    const SpriteRect s = Sprites[number];
    for (int r = 0; r < s.H; ++r)
      for (int c = 0; c < s.W; ++c) Sheet[(s.Y + r) * 320 + s.X + c] = Pattern(c, r);
  }
  // The result stays within 1 to 200, never the transparent 0. Rows advance by 23, more than the
  // 20 pixel width of sprite 5, so its adjacent rows share no colour. For example, column 2 of row
  // 1 gives 26.
  static uint8_t Pattern(int c, int r) { return static_cast<uint8_t>(1 + (r * 23 + c) % 200); }
  static uint8_t At(int x, int y) { return Target[y * 320 + x]; }
  static int CountNot(uint8_t colour) {
    int n = 0;
    for (uint8_t p : Target) n += p != colour;
    return n;
  }
};

TEST_F(SpritesTest, TableDefinesFortyOneSpritesInsideTheSheet) {
  int defined = 0;
  for (int n = 1; n <= 255; ++n) {
    const SpriteRect s = Sprites[n];
    // 31 sprites and 10 digits make the 41 counted below.
    const bool expected = (n >= 1 && n <= 31) || (n >= 100 && n <= 109);
    EXPECT_EQ(s.W > 0 && s.H > 0, expected) << n;
    if (!expected) {
      EXPECT_TRUE(s.X == 0 && s.Y == 0 && s.W == 0 && s.H == 0) << n;
      continue;
    }
    ++defined;
    EXPECT_GE(s.X, 0) << n;
    EXPECT_GE(s.Y, 0) << n;
    EXPECT_LE(s.X + s.W, 320) << n;
    EXPECT_LE(s.Y + s.H, 200) << n;
    EXPECT_LE(s.W, 155) << n;
    EXPECT_LE(s.H, 25) << n;
  }
  EXPECT_EQ(defined, 41);
  // Column 140 of the sheet lies between digits 5 and 6.
  for (int d = 0; d <= 9; ++d) {
    // Digit 5 starts at 130 and covers up to 139; digit 6 starts at 141, and digit 9 at 171.
    EXPECT_EQ(Sprites[100 + d].X, d <= 5 ? 80 + 10 * d : 141 + 10 * (d - 6)) << d;
    EXPECT_EQ(Sprites[100 + d].Y, 123);
  }
  EXPECT_EQ(Sprites[5].W, 20);
  EXPECT_EQ(Sprites[5].H, 22);
}

TEST_F(SpritesTest, DefineSpriteSetsOneEntryAndIgnoresNumbersOutsideTheTable) {
  DefineSprite(200, 1, 2, 3, 4);
  EXPECT_EQ(Sprites[200].X, 1);
  EXPECT_EQ(Sprites[200].H, 4);
  // Entry 0 is remembered because number 0 must be refused too; a store there would change its
  // width to 9.
  const SpriteRect zero = Sprites[0];
  DefineSprite(0, 9, 9, 9, 9);
  DefineSprite(256, 9, 9, 9, 9);
  DefineSprite(-1, 9, 9, 9, 9);
  EXPECT_EQ(Sprites[0].W, zero.W);
}

TEST_F(SpritesTest, ColourZeroIsTransparent) {
  FillSheet(0, 0, 20, 20, 40);
  for (int r = 5; r < 10; ++r)
    for (int c = 5; c < 10; ++c) Sheet[r * 320 + c] = 0;
  // Drawn at (100, 50), the 5 x 5 hole at sheet position (5, 5) lands on columns 105 to 109 and
  // rows 55 to 59.
  DrawSprite(Target.data(), 1, 100, 50);
  EXPECT_EQ(At(100, 50), 40);
  EXPECT_EQ(At(104, 54), 40);
  EXPECT_EQ(At(105, 55), Background);
  EXPECT_EQ(At(109, 59), Background);
  EXPECT_EQ(At(110, 60), 40);
  EXPECT_EQ(CountNot(Background), 400 - 25);
}

// The pointer at mouse (0, 0) starts at (-1, -2): the rest of it, shifted.
TEST_F(SpritesTest, PointerClippedAtTheTopLeftCorner) {
  PatternSprite(5);
  DrawSprite(Target.data(), 5, -1, -2);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // This turns a target position back into a sprite position: target (0, 0) shows sprite pixel
      // (1, 2), colour 48. Neither c nor r can be negative here, so only the upper bounds are
      // tested.
      const int c = x + 1, r = y + 2;
      const uint8_t expected = (c < 20 && r < 22) ? Pattern(c, r) : Background;
      ASSERT_EQ(At(x, y), expected) << x << "," << y;
    }
}

TEST_F(SpritesTest, PointerClippedAtTheBottomRightCorner) {
  PatternSprite(5);
  DrawSprite(Target.data(), 5, 318, 197);
  // Two columns (318, 319) and three rows (197 to 199) remain. Their colours are 1, 2, 24, 25, 47
  // and 48, none of them the background, so the count is exact.
  EXPECT_EQ(CountNot(Background), 6);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c) EXPECT_EQ(At(318 + c, 197 + r), Pattern(c, r));
}

// A sprite crossing the right edge must not wrap into the next row.
TEST_F(SpritesTest, ClippingIsPerPixelAtEveryEdge) {
  FillSheet(0, 65, 60, 20, 7);   // Play button, 60 x 20
  // Visible is the remaining width times height: at x = -50 the 60 wide button keeps 10 columns,
  // and at y = -15 it keeps 5 of its 20 rows. The extreme positions matter because 32767 + 60 no
  // longer fits in 16 bits.
  const struct {
    int16_t X, Y;
    int Visible;
  } cases[] = {
      {300, 10, 20 * 20},  {-50, 10, 10 * 20},   {100, 190, 60 * 10}, {100, -15, 60 * 5},
      {320, 10, 0},        {-60, 10, 0},         {100, 200, 0},       {100, -20, 0},
      {-32768, -32768, 0}, {32767, 32767, 0},    {0, 0, 60 * 20},
  };
  for (const auto& c : cases) {
    Target.fill(Background);
    DrawSprite(Target.data(), 14, c.X, c.Y);
    EXPECT_EQ(CountNot(Background), c.Visible) << c.X << "," << c.Y;
  }
  Target.fill(Background);
  DrawSprite(Target.data(), 14, 300, 10);
  EXPECT_EQ(At(319, 10), 7);
  // Without clipping, column 320 of row 10 would have the same offset as column 0 of row 11.
  EXPECT_EQ(At(0, 11), Background);
}

TEST_F(SpritesTest, UndefinedSpritesDrawNothing) {
  // The whole sheet is opaque, so a draw from any rectangle would leave marks.
  Sheet.fill(50);
  for (int16_t n : {0, 32, 99, 110, 255, -1, 256}) DrawSprite(Target.data(), n, 10, 10);
  DefineSprite(40, 0, 0, 0, 5);
  DefineSprite(41, 0, 0, 5, -1);
  DrawSprite(Target.data(), 40, 10, 10);
  DrawSprite(Target.data(), 41, 10, 10);
  EXPECT_EQ(CountNot(Background), 0);
}

TEST_F(SpritesTest, RectanglesOutsideTheSheetAreNotRead) {
  Sheet.fill(50);
  // 310 + 20 passes the sheet's width of 320, and 190 + 20 below passes its height of 200. Such a
  // sprite is dropped entirely, not cut down to the part that fits.
  DefineSprite(60, 310, 0, 20, 5);
  DefineSprite(61, 0, 190, 5, 20);
  DefineSprite(62, -1, 0, 5, 5);
  for (int16_t n : {60, 61, 62}) DrawSprite(Target.data(), n, 10, 10);
  EXPECT_EQ(CountNot(Background), 0);
}

// Digit d is filled with colour 200 + d; a number's last digit stands at x.
TEST_F(SpritesTest, NumbersEndAtTheirLastDigit) {
  for (int d = 0; d <= 9; ++d) {
    const SpriteRect s = Sprites[100 + d];
    FillSheet(s.X, s.Y, s.W, s.H, static_cast<uint8_t>(200 + d));
  }
  // A minus sign draws nothing, but its cell is listed to prove it stays blank. INT32_MIN is
  // included because its magnitude, 2147483648, does not fit in an int32_t.
  const struct {
    int32_t Value;
    const char* Cells;   // what stands at x - 10 * (n - 1), ..., x - 10, x: digit or '.'
  } cases[] = {
      {7, "7"},      {10, "10"},          {-5, ".5"},           {0, "0"},
      {-10, ".10"},  {2147483647, "2147483647"},  {INT32_MIN, ".2147483648"},
  };
  for (const auto& c : cases) {
    Target.fill(Background);
    const int16_t x = 250, y = 30;
    DrawNumber(Target.data(), c.Value, x, y);
    const int n = static_cast<int>(std::strlen(c.Cells));
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
      // Cells are 10 pixels apart, counted back from x. For -10 the blank is at 230, the 1 at 240
      // and the 0 at 250.
      const int left = x - 10 * (n - 1 - i);
      if (c.Cells[i] == '.') {
        EXPECT_EQ(At(left + 5, y + 5), Background) << c.Value;
        continue;
      }
      ++drawn;
      EXPECT_EQ(At(left, y), 200 + (c.Cells[i] - '0')) << c.Value << " at " << i;
      EXPECT_EQ(At(left + 9, y + 11), 200 + (c.Cells[i] - '0')) << c.Value << " at " << i;
    }
    // A digit covers 10 x 12 = 120 pixels. The total catches anything drawn outside the sampled
    // points, including elsewhere in a blank cell.
    EXPECT_EQ(CountNot(Background), drawn * 120) << c.Value;
  }
}

TEST_F(SpritesTest, InRectIncludesEveryEdgeAndNothingBeyond) {
  const uint16_t left = 10, top = 20, right = 30, bottom = 40;
  const struct {
    int X, Y;
    bool Inside;
  } cases[] = {
      {10, 20, true},  {30, 40, true},  {10, 40, true},  {30, 20, true},  {20, 30, true},
      {10, 30, true},  {30, 30, true},  {20, 20, true},  {20, 40, true},
      {9, 30, false},  {31, 30, false}, {20, 19, false}, {20, 41, false},
      {-1, 30, false}, {20, -1, false}, {-32768, 30, false},
  };
  // The casts turn -1 into 65535 and -32768 into 32768, both beyond the right and bottom bounds.
  for (const auto& c : cases)
    EXPECT_EQ(InRect(static_cast<uint16_t>(c.X), static_cast<uint16_t>(c.Y), left, top, right, bottom),
              c.Inside)
        << c.X << "," << c.Y;
  // A negative x read as unsigned is above even the widest right bound of the screen.
  EXPECT_FALSE(InRect(static_cast<uint16_t>(-1), 5, 0, 0, 319, 199));
  // Even a rectangle that reaches left of the screen: its left bound is huge too.
  EXPECT_FALSE(InRect(static_cast<uint16_t>(-1), 5, static_cast<uint16_t>(-5), 0, 10, 10));
  // Both 40000 and 50000 would be negative as signed 16-bit numbers, so this holds only if the
  // comparison is unsigned.
  EXPECT_TRUE(InRect(40000, 5, 0, 0, 50000, 10));
  EXPECT_TRUE(InRect(0, 0, 0, 0, 0, 0));
}

class BoardTest : public SpritesTest {
 protected:
  void SetUp() override {
    // The base SetUp must come first, since it empties the sheet that the fills below paint.
    SpritesTest::SetUp();
    FillSheet(0, 0, 20, 20, 11);    // side 0
    FillSheet(20, 0, 20, 20, 12);   // side 1
    FillSheet(40, 0, 20, 20, 13);   // empty
    FillSheet(60, 0, 20, 20, 14);   // winning cell
    Settings = DefaultSettings;
    std::memset(Board, Empty, sizeof Board);
  }
  // The colour of a whole 20 x 20 square, or -1 when it is not one colour.
  static int Square(int x, int y) {
    const uint8_t first = At(x, y);
    for (int r = 0; r < 20; ++r)
      for (int c = 0; c < 20; ++c)
        if (At(x + c, y + r) != first) return -1;
    return first;
  }
};

TEST_F(BoardTest, SixRowsSevenColumnsAtOneHundred) {
  Settings.Columns = 7;
  Settings.Rows = 6;
  Board[1][1] = 0;
  Board[7][1] = 1;
  Board[1][6] = WinMark;
  Board[7][6] = 0;
  DrawBoard(Target.data(), 100);
  // Cells are indexed column first, from 1. Column c stands at x = 100 + 20 * (c - 1), and row r
  // at y = 140 - 20 * (r - 1), so rows grow upwards.
  EXPECT_EQ(Square(100, 140), 11);   // column 1, row 1: lowest, leftmost
  EXPECT_EQ(Square(220, 140), 12);   // column 7 at x = 220
  EXPECT_EQ(Square(100, 40), 14);    // row 6 at y = 40
  EXPECT_EQ(Square(220, 40), 11);
  EXPECT_EQ(Square(160, 80), 13);    // column 4, row 4: empty
  EXPECT_EQ(CountNot(Background), 7 * 6 * 400);
  EXPECT_EQ(At(99, 100), Background);
  EXPECT_EQ(At(240, 100), Background);
  EXPECT_EQ(At(150, 39), Background);
  EXPECT_EQ(At(150, 160), Background);
}

TEST_F(BoardTest, TheBoardStandsCentredForEveryHeight) {
  // Each top is (200 - 20 * rows) / 2: 3 rows give 70, 10 rows give 0.
  const int tops[] = {70, 60, 50, 40, 30, 20, 10, 0};
  for (int16_t rows = 3; rows <= 10; ++rows) {
    Settings.Rows = rows;
    Settings.Columns = 3;
    Target.fill(Background);
    DrawBoard(Target.data(), 0);
    const int top = tops[rows - 3];
    EXPECT_EQ(Square(0, top), 13) << rows;
    EXPECT_EQ(Square(0, top + 20 * (rows - 1)), 13) << rows;
    // With 10 rows the board starts at row 0, and looking one row higher would read before the
    // array.
    if (top > 0) {
      EXPECT_EQ(At(0, top - 1), Background) << rows;
    }
    EXPECT_EQ(CountNot(Background), 3 * rows * 400) << rows;
  }
}

TEST_F(BoardTest, OtherCellValuesLeaveTheBackground) {
  Settings.Columns = 4;
  Settings.Rows = 3;
  // Only 0, 1, Empty and WinMark have a picture. These four values fill the lowest row, which
  // stands at y = 110 on a board of three rows.
  Board[1][1] = 2;
  Board[2][1] = 4;
  Board[3][1] = 254;
  Board[4][1] = 128;
  Board[1][2] = 0;
  DrawBoard(Target.data(), 10);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(Square(10 + 20 * c, 110), Background) << c;
  EXPECT_EQ(Square(10, 90), 11);
  // Of the 12 cells, the four odd ones draw nothing, which leaves 8.
  EXPECT_EQ(CountNot(Background), 8 * 400);
}

TEST_F(BoardTest, CellsOutsideTheScreenAreClipped) {
  Settings.Columns = 10;
  Settings.Rows = 10;
  DrawBoard(Target.data(), 200);   // columns 7 to 10 fall off the right edge
  // Column 7 would start at 200 + 6 * 20 = 320, just off the page. Pixels wrapping round to the
  // left side would raise this count.
  EXPECT_EQ(CountNot(Background), 6 * 10 * 400);
  EXPECT_EQ(At(0, 0), Background);
}

}  // namespace
