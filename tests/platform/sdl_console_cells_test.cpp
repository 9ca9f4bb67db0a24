// The window's text screen: what the console calls leave in the cells and
// what the drawn screen shows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/console_cells.h"

namespace {

// Takes a row counted from 1, as CellsPlaceCursor does, while the arrays and cells.row count from
// 0. The length is passed because a row has no terminating zero.
std::string RowText(const ConsoleCells& cells, int row) {
  return std::string(reinterpret_cast<const char*>(cells.characters[row - 1]), TextColumns);
}

// The text must not be longer than 80 characters: the unsigned subtraction would wrap to a huge
// count.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

void Write(ConsoleCells& cells, const std::string& text) {
  CellsWrite(cells, text.data(), text.size());
}

class ConsoleCellsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(&cells, 0xAB, sizeof cells);   // nothing may rely on zeroed memory
    CellsReset(cells);
  }
  ConsoleCells cells;
};

// An attribute byte holds the background in its high half and the text colour in its low half, so
// 0x07 is colour 7 on 0.
TEST_F(ConsoleCellsTest, StartsBlankLightGreyOnBlackWithCursorTopLeft) {
  EXPECT_EQ(cells.attribute, 0x07);
  EXPECT_EQ(cells.column, 0);
  EXPECT_EQ(cells.row, 0);
  for (int row = 1; row <= TextRows; ++row) {
    EXPECT_EQ(RowText(cells, row), std::string(80, ' '));
    for (int column = 0; column < TextColumns; ++column) {
      ASSERT_EQ(cells.attributes[row - 1][column], 0x07);
    }
  }
}

// The junk moves the cursor and dirties row 1, so that homing and blanking have something to undo.
// Background 1 and text 14 combine to 0x1E, and the last cell shows that the fill reaches the far
// corner.
TEST_F(ConsoleCellsTest, ClearUsesTheCurrentColoursAndHomesTheCursor) {
  Write(cells, "junk");
  CellsSetTextColor(cells, 14);
  CellsSetBackground(cells, 1);
  EXPECT_EQ(cells.attribute, 0x1E);
  CellsClear(cells);
  EXPECT_EQ(cells.column, 0);
  EXPECT_EQ(cells.row, 0);
  EXPECT_EQ(RowText(cells, 1), std::string(80, ' '));
  EXPECT_EQ(cells.attributes[24][79], 0x1E);
}

// Starting from 0x07, background 4 gives 0x47 and text 13 gives 0x4D. Then 0xF2 is cut to 2,
// giving 0x42, and background 0x0F is cut to 7, giving 0x72.
TEST_F(ConsoleCellsTest, ColourSettersKeepTheOtherHalfAndIgnoreHighBits) {
  CellsSetBackground(cells, 4);
  CellsSetTextColor(cells, 13);
  EXPECT_EQ(cells.attribute, 0x4D);
  CellsSetTextColor(cells, 0xF2);   // only the low four bits are a text colour
  EXPECT_EQ(cells.attribute, 0x42);
  CellsSetBackground(cells, 0x0F);  // backgrounds are 0..7: no blink bit
  EXPECT_EQ(cells.attribute, 0x72);
}

// Places are column then row, counted from 1, so (5, 3) is cell [2][4]. Only the two written cells
// take the new attribute; the one after them keeps 0x07.
TEST_F(ConsoleCellsTest, WriteAtThePlacedCursorInTheCurrentAttribute) {
  CellsPlaceCursor(cells, 5, 3);
  CellsSetTextColor(cells, 10);
  Write(cells, "Hi");
  EXPECT_EQ(RowText(cells, 3), Padded("    Hi"));
  EXPECT_EQ(cells.attributes[2][4], 0x0A);
  EXPECT_EQ(cells.attributes[2][5], 0x0A);
  EXPECT_EQ(cells.attributes[2][6], 0x07);
  EXPECT_EQ(cells.column, 6);
  EXPECT_EQ(cells.row, 2);
}

// A bad place is refused as a whole: {81, 1} has a valid row, yet the row does not change either.
// Place (10, 10) is stored as 9 and 9.
TEST_F(ConsoleCellsTest, PlacesOffTheScreenLeaveTheCursorAlone) {
  CellsPlaceCursor(cells, 10, 10);
  const int cases[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-5, -5}};
  for (const auto& place : cases) {
    CellsPlaceCursor(cells, place[0], place[1]);
    EXPECT_EQ(cells.column, 9) << place[0] << "," << place[1];
    EXPECT_EQ(cells.row, 9) << place[0] << "," << place[1];
  }
  CellsPlaceCursor(cells, 80, 25);
  EXPECT_EQ(cells.column, 79);
  EXPECT_EQ(cells.row, 24);
}

// The first two letters fill the last cells of row 2, and the other two start row 3, leaving the
// cursor at index 2.
TEST_F(ConsoleCellsTest, WrapsAfterColumnEighty) {
  CellsPlaceCursor(cells, 79, 2);
  Write(cells, "abcd");
  EXPECT_EQ(cells.characters[1][78], 'a');
  EXPECT_EQ(cells.characters[1][79], 'b');
  EXPECT_EQ(RowText(cells, 3), Padded("cd"));
  EXPECT_EQ(cells.column, 2);
  EXPECT_EQ(cells.row, 2);
}

// Here x and y fill the end of row 25, and z needs a row below it. The scroll lifts them to row
// 24, moves "second" to row 1 and loses "top".
TEST_F(ConsoleCellsTest, PassingTheBottomScrollsUpOneRow) {
  CellsPlaceCursor(cells, 1, 1);
  Write(cells, "top");
  CellsPlaceCursor(cells, 1, 2);
  Write(cells, "second");
  CellsPlaceCursor(cells, 79, 25);
  CellsSetBackground(cells, 2);
  Write(cells, "xyz");
  EXPECT_EQ(RowText(cells, 1), Padded("second"));
  EXPECT_EQ(cells.characters[23][78], 'x');
  EXPECT_EQ(cells.characters[23][79], 'y');
  EXPECT_EQ(RowText(cells, 25), Padded("z"));
  // The new bottom row is blank in the current colours.
  EXPECT_EQ(cells.attributes[24][1], 0x27);
  EXPECT_EQ(cells.row, 24);
  EXPECT_EQ(cells.column, 1);
}

// The new line at row 25 scrolls, so "first line", written on row 5, is found on row 4, and "last"
// on row 24 behind its nine blanks.
TEST_F(ConsoleCellsTest, NewLineGoesToColumnOneOfTheNextRowAndScrollsAtTheBottom) {
  CellsPlaceCursor(cells, 30, 4);
  CellsNewLine(cells);
  EXPECT_EQ(cells.column, 0);
  EXPECT_EQ(cells.row, 4);
  Write(cells, "first line");
  CellsPlaceCursor(cells, 10, 25);
  Write(cells, "last");
  CellsNewLine(cells);
  EXPECT_EQ(cells.row, 24);
  EXPECT_EQ(cells.column, 0);
  EXPECT_EQ(RowText(cells, 24), Padded("         last"));
  EXPECT_EQ(RowText(cells, 4), Padded("first line"));
  EXPECT_EQ(RowText(cells, 25), std::string(80, ' '));
}

// Carriage return and line feed take a cell each and do not move the cursor to another row. The
// length comes from sizeof, so the zero byte counts too and the cursor ends at 7.
TEST_F(ConsoleCellsTest, EveryByteIsOneCellControlCharactersIncluded) {
  const char text[] = {'a', '\r', '\n', '\0', '\x1a', char(0xFF), 'b'};
  CellsWrite(cells, text, sizeof text);
  const uint8_t expected[] = {'a', 13, 10, 0, 26, 255, 'b'};
  for (size_t i = 0; i < sizeof expected; ++i) EXPECT_EQ(cells.characters[0][i], expected[i]);
  EXPECT_EQ(cells.row, 0);
  EXPECT_EQ(cells.column, 7);
}

// A channel is 170 when its bit is set in the index (4 red, 2 green, 1 blue), with 85 added from
// index 8 up. Index 6 is the exception: its green is 85.
TEST(TextColorsTest, StandardTextPalette) {
  const uint8_t expected[16][3] = {
      {0, 0, 0},     {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
      {170, 0, 0},   {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
      {85, 85, 85},  {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
      {255, 85, 85}, {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
  for (int i = 0; i < 16; ++i) {
    for (int c = 0; c < 3; ++c) EXPECT_EQ(TextColors[i][c], expected[i][c]) << i;
  }
}

// Packs full alpha, red, green and blue from the top byte down: colour 1 is {0, 0, 170}, hence
// 0xFF0000AA.
uint32_t Argb(int index) {
  return 0xFF000000u | uint32_t(TextColors[index][0]) << 16 | uint32_t(TextColors[index][1]) << 8 |
         TextColors[index][2];
}

TEST_F(ConsoleCellsTest, RenderedCellsUseTheirPaperAndInk) {
  CellsSetBackground(cells, 1);
  CellsSetTextColor(cells, 14);
  CellsClear(cells);
  CellsPlaceCursor(cells, 3, 2);
  Write(cells, "W");
  const int pitch = TextPixelWidth + 7;   // the texture's rows may be longer
  // Zero is no palette colour, as those have full alpha, so pixels that were not drawn stand out.
  std::vector<uint32_t> pixels(size_t(pitch) * TextPixelHeight, 0);
  CellsRender(cells, pixels.data(), pitch);
  // A blank cell is all paper.
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) ASSERT_EQ(pixels[size_t(y) * pitch + x], Argb(1));
  }
  // The cell of the letter holds only paper and ink.
  int ink = 0;
  // Cells are 8 by 16 pixels, so column 3 of row 2 covers x 16 to 23 and y 16 to 31.
  for (int y = 16; y < 32; ++y) {
    for (int x = 16; x < 24; ++x) {
      const uint32_t p = pixels[size_t(y) * pitch + x];
      ASSERT_TRUE(p == Argb(1) || p == Argb(14)) << x << "," << y;
      ink += p == Argb(14);
    }
  }
#ifdef DROPHAVEN_HAVE_FONT
  EXPECT_GT(ink, 8);
#endif
  // Nothing is drawn past the 640 pixels of a row.
  EXPECT_EQ(pixels[size_t(5) * pitch + TextPixelWidth], 0u);
  // The bottom right pixel is the last cell's paper.
  EXPECT_EQ(pixels[size_t(399) * pitch + 639], Argb(1));
}

#ifdef DROPHAVEN_HAVE_FONT
// The cells keep the reset colours, grey on black, so a pixel that differs from colour 0 is ink.
TEST_F(ConsoleCellsTest, BytesWithoutAGlyphStillShowInk) {
  const char odd[] = {char(0x01), char(0x7F), char(0xFE)};
  CellsWrite(cells, odd, sizeof odd);
  std::vector<uint32_t> pixels(size_t(TextPixelWidth) * TextPixelHeight, 0);
  CellsRender(cells, pixels.data(), TextPixelWidth);
  for (int cell = 0; cell < 3; ++cell) {
    int ink = 0;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 8; ++x) ink += pixels[size_t(y) * TextPixelWidth + cell * 8 + x] != Argb(0);
    }
    EXPECT_GT(ink, 0) << "cell " << cell;
  }
}
#endif

}  // namespace
