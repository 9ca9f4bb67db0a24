// The machine's text console, seen in the machine's own cells.
#include <string>

#include "headless_test_support.h"

namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Machine is one global shared by the tests, so each of them starts from a reset.
  void SetUp() override { HeadlessReset(); }
  // Takes a row counted from 1 as the console does, while Cells counts from 0. Trailing spaces are
  // trimmed, so a blank row reads as "" and spaces a test wrote at the end of its text do not
  // show.
  static std::string Row(int row) {
    std::string text;
    for (const TextCell& cell : Machine.Cells[row - 1]) text += static_cast<char>(cell.Character);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  static void Write(const std::string& text) { ConsoleWrite(text.data(), text.size()); }
};

TEST_F(ConsoleTest, StartsBlankInLightGreyOnBlack) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(Machine.Cells[row - 1][column - 1].Character, ' ');
      ASSERT_EQ(Machine.Cells[row - 1][column - 1].Attribute, 0x07);
    }
  EXPECT_EQ(Machine.CursorColumn, 1);
  EXPECT_EQ(Machine.CursorRow, 1);
}

TEST_F(ConsoleTest, ColoursMakeTheAttributeAndClearUsesIt) {
  ConsoleSetTextColor(10);
  ConsoleSetBackground(1);
  // The background sits in the high four bits and the text colour in the low four: 1 and 10 give
  // 0x1A.
  EXPECT_EQ(Machine.Attribute, 0x1A);
  ConsolePlaceCursor(30, 10);
  ConsoleClear();
  EXPECT_EQ(Machine.CursorColumn, 1);
  EXPECT_EQ(Machine.CursorRow, 1);
  EXPECT_EQ(Machine.Cells[24][79].Attribute, 0x1A);
  EXPECT_EQ(Machine.Cells[24][79].Character, ' ');
  // Text colours are 0..15 and backgrounds 0..7.
  ConsoleSetTextColor(0x1F);
  // Too large values lose their upper bits: 0x1F keeps 15 and 9 keeps 1, which together make 0x1F
  // again.
  ConsoleSetBackground(9);
  EXPECT_EQ(Machine.Attribute, 0x1F);
}

TEST_F(ConsoleTest, WritesAtTheCursorInTheCurrentColours) {
  ConsolePlaceCursor(5, 3);
  ConsoleSetTextColor(13);
  Write("abc");
  EXPECT_EQ(Row(3), "    abc");
  // Column 5 of row 3 is Cells[2][4]. The three letters fill indices 4 to 6, so index 7 must still
  // have the colours of the reset.
  EXPECT_EQ(Machine.Cells[2][4].Attribute, 13);
  EXPECT_EQ(Machine.Cells[2][7].Attribute, 7);
  EXPECT_EQ(Machine.CursorColumn, 8);
  EXPECT_EQ(Machine.CursorRow, 3);
}

TEST_F(ConsoleTest, PlacesOffTheScreenAreIgnored) {
  ConsolePlaceCursor(10, 10);
  for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-5, -5}}) {
    // Ignored is not the same as clamped: a clamped (0, 1) would move the cursor to (1, 1) instead
    // of leaving it at (10, 10).
    ConsolePlaceCursor(column, row);
    EXPECT_EQ(Machine.CursorColumn, 10);
    EXPECT_EQ(Machine.CursorRow, 10);
  }
}

TEST_F(ConsoleTest, TextWrapsAfterColumnEighty) {
  ConsolePlaceCursor(79, 1);
  Write("abcd");
  EXPECT_EQ(Machine.Cells[0][78].Character, 'a');
  EXPECT_EQ(Machine.Cells[0][79].Character, 'b');
  EXPECT_EQ(Row(2), "cd");
}

TEST_F(ConsoleTest, PassingTheBottomRowScrollsUp) {
  ConsolePlaceCursor(1, 1);
  Write("first");
  ConsolePlaceCursor(1, 24);
  Write("top");
  ConsoleSetBackground(4);
  ConsolePlaceCursor(80, 25);
  // The x takes the last cell and the y needs a row 26, so everything moves up by one: "top" goes
  // from row 24 to 23 and the x from row 25 to 24.
  Write("xy");
  EXPECT_EQ(Row(1), "");   // "first" scrolled away
  EXPECT_EQ(Row(23), "top");
  EXPECT_EQ(Machine.Cells[23][79].Character, 'x');
  EXPECT_EQ(Row(25), "y");
  EXPECT_EQ(Machine.Cells[24][1].Attribute, 0x47);   // the new row in the current colours
  EXPECT_EQ(Machine.CursorColumn, 2);
  EXPECT_EQ(Machine.CursorRow, 25);
}

TEST_F(ConsoleTest, WriteLineEndsTheRowAndGoesToStandardOutput) {
  ::testing::internal::CaptureStdout();
  Write("not printed");
  ConsoleWriteLine("You need a mouse");
  ConsoleWriteLine("");
  const std::string printed = ::testing::internal::GetCapturedStdout();
  // Only ConsoleWriteLine prints; the text from Write reaches the cells alone. An empty line still
  // prints its line end and moves the cursor down a row.
  EXPECT_EQ(printed, "You need a mouse\n\n");
  EXPECT_EQ(Row(1), "not printedYou need a mouse");
  EXPECT_EQ(Machine.CursorColumn, 1);
  EXPECT_EQ(Machine.CursorRow, 3);

  ::testing::internal::CaptureStdout();
  ConsolePlaceCursor(1, 25);
  // Ending a line on row 25 scrolls as well, so the text ends up on row 24 with the cursor on an
  // empty row 25.
  ConsoleWriteLine("last");
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(Row(24), "last");
  EXPECT_EQ(Row(25), "");
  EXPECT_EQ(Machine.CursorRow, 25);
}

TEST_F(ConsoleTest, ControlCodesAreStoredAsTheyAre) {
  // The length is given because the text holds a zero, at which a plain C string would end. Each
  // code takes one cell, and the line feed and carriage return do not move the cursor elsewhere.
  Write(std::string("a\nb\rc\0d", 7));
  const uint8_t expected[] = {'a', 10, 'b', 13, 'c', 0, 'd'};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Machine.Cells[0][i].Character, expected[i]) << i;
}

// The help viewer's page: 24 rows filled to 80 columns and a status line on
// row 25 must not scroll the screen.
TEST_F(ConsoleTest, AFullPageWithAStatusLineDoesNotScroll) {
  for (int row = 1; row <= 24; ++row) {
    ConsolePlaceCursor(1, row);
    // Padded to exactly 80 columns: row 9 gets 5 + 1 characters and 74 spaces, row 10 gets 5 + 2
    // and 73. Filling row 24 to its last column must not push the page up.
    Write("line " + std::to_string(row) + std::string(80 - 5 - std::to_string(row).size(), ' '));
  }
  ConsolePlaceCursor(1, 25);
  Write("status");
  EXPECT_EQ(Row(1), "line 1");
  EXPECT_EQ(Row(24), "line 24");
  EXPECT_EQ(Row(25), "status");
}

}  // namespace
