// The text font: the shipped glyphs, the placeholder and the reader of the
// hand-drawn font text.
#include "platform/font/font8x16.h"
#include "platform/font/font_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// Adds up the set bits of all the rows, so the result is the number of lit pixels: a row of 0xD6
// (11010110) adds 5.
int InkCount(const uint8_t* glyph) {
  int count = 0;
  for (int row = 0; row < GlyphHeight; ++row) count += __builtin_popcount(glyph[row]);
  return count;
}

// A file that cannot be opened gives an empty string and no error, so a caller that depends on the
// file must check for that itself. Binary mode keeps line ends as they are stored.
std::string ReadWhole(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Font, EveryPrintableCharacterHasAGlyphWithInk) {
  for (int code = 0x20; code <= 0x7E; ++code) {
    SCOPED_TRACE(code);
    const uint8_t* glyph = FontGlyph(static_cast<uint8_t>(code));
    ASSERT_NE(glyph, nullptr);
    if (code == ' ')
      EXPECT_EQ(InkCount(glyph), 0);
    else
      EXPECT_GT(InkCount(glyph), 0);
    // Both calls must hand back the same pointer, not just equal rows: a printable code is never
    // swapped for the placeholder.
    EXPECT_EQ(GlyphOrPlaceholder(static_cast<uint8_t>(code)), glyph);
  }
}

TEST(Font, BytesOutsidePrintableAsciiHaveNoGlyphAndShowThePlaceholder) {
  for (int code = 0; code < 256; ++code) {
    if (code >= 0x20 && code <= 0x7E) continue;
    SCOPED_TRACE(code);
    EXPECT_EQ(FontGlyph(static_cast<uint8_t>(code)), nullptr);
    EXPECT_EQ(GlyphOrPlaceholder(static_cast<uint8_t>(code)), PlaceholderGlyph());
  }
}

TEST(Font, PlaceholderIsVisibleAndLooksLikeNoCharacter) {
  const uint8_t* box = PlaceholderGlyph();
  ASSERT_NE(box, nullptr);
  EXPECT_GE(InkCount(box), 20);
  for (int code = 0x20; code <= 0x7E; ++code)
    EXPECT_NE(std::vector<uint8_t>(box, box + 16),
              std::vector<uint8_t>(FontGlyph(code), FontGlyph(code) + 16))
        << "glyph " << code << " looks like the placeholder";
}

// Characters standing next to each other must not touch, and a copy-paste slip
// in the font text must not leave two characters looking the same.
TEST(Font, GlyphsKeepTheSpacingColumnAndAreAllDifferent) {
  // Holds the 16 rows of each glyph met so far. The insertion reports false when the same rows are
  // already there, which is how a repeated drawing is caught.
  std::set<std::vector<uint8_t>> seen;
  for (int code = 0x20; code <= 0x7E; ++code) {
    const uint8_t* glyph = FontGlyph(static_cast<uint8_t>(code));
    // Bit 0 is the rightmost pixel. Keeping it clear in every row leaves a blank column between
    // one character cell and the next.
    for (int row = 0; row < GlyphHeight; ++row)
      EXPECT_EQ(glyph[row] & 1, 0) << "glyph " << code << " row " << row;
    EXPECT_TRUE(seen.insert(std::vector<uint8_t>(glyph, glyph + 16)).second)
        << "glyph " << code << " repeats another one";
  }
}

// The table linked into the game is exactly what the font text says.
TEST(Font, BuiltTableMatchesTheFontText) {
  std::string text = ReadWhole(FONT_TEXT_PATH);
  // Without this stop, a wrong path would show up only as a font with glyphs missing.
  ASSERT_FALSE(text.empty());
  static FontText font;
  std::string error;
  ASSERT_TRUE(ParseFontText(text.data(), text.size(), font, error)) << error;
  for (int code = 0x20; code <= 0x7E; ++code)
    for (int row = 0; row < 16; ++row)
      ASSERT_EQ(font.rows[code - 0x20][row], FontGlyph(static_cast<uint8_t>(code))[row])
          << "glyph " << code << " row " << row;
}

// Builds a complete, valid font text; each glyph's rows are blank unless a
// test overrides them.
std::string GlyphText(int code, const std::vector<std::string>& rows) {
  char header[32];
  std::snprintf(header, sizeof header, "glyph 0x%02X\n", code);
  std::string text = header;
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Leaves out the glyph with code skip, so that a test can supply its own version of it. The
// default of -1 matches no code and gives all 95 glyphs.
std::string FullFont(int skip = -1) {
  std::string text = "; test font\n";
  for (int code = 0x20; code <= 0x7E; ++code)
    if (code != skip) text += GlyphText(code, std::vector<std::string>(16, "........")) + "\n";
  return text;
}

TEST(FontText, RowsBecomeBytesWithBit7Leftmost) {
  std::vector<std::string> rows(16, "........");
  rows[0] = "#.......";
  rows[1] = ".......#";
  rows[2] = "##.#.##.";
  rows[15] = "########";
  // Glyph 0x41 comes before 0x20 here, so the parser must take glyphs out of code order. The CR LF
  // ends on the first two lines must be accepted as well.
  std::string text = "; comment\r\n\r\n" + GlyphText(0x41, rows) + FullFont(0x41);
  static FontText font;
  std::string error;
  ASSERT_TRUE(ParseFontText(text.data(), text.size(), font, error)) << error;
  const uint8_t* a = font.rows[0x41 - 0x20];
  EXPECT_EQ(a[0], 0x80);
  EXPECT_EQ(a[1], 0x01);
  // Read from the left, the row is 11010110. Rows 0 and 1 light one end pixel each, so a mirrored
  // bit order would swap their 0x80 and 0x01.
  EXPECT_EQ(a[2], 0xD6);
  EXPECT_EQ(a[3], 0x00);
  EXPECT_EQ(a[15], 0xFF);
}

struct BadFont {
  const char* name;
  std::string text;
  std::string message;  // part of the error that must be reported
};

std::string WithRow(int row, const std::string& replacement) {
  std::vector<std::string> rows(16, "........");
  rows[row] = replacement;
  return GlyphText(0x41, rows) + FullFont(0x41);
}

std::string Rows(int count) {
  return GlyphText(0x41, std::vector<std::string>(count, "........")) + FullFont(0x41);
}

TEST(FontText, MalformedTextIsRejectedWithTheReason) {
  const BadFont cases[] = {
      {"short row", WithRow(3, "#######"), "line 5: row of glyph 0x41 has 7 characters"},
      {"long row", WithRow(0, "#########"), "has 9 characters, expected 8"},
      {"trailing space", WithRow(0, "........ "), "line 2: unexpected line"},
      {"stray character", WithRow(7, "...x...."), "unexpected line"},
      {"missing rows before the next glyph", Rows(15), "glyph 0x41 (line 1) has only 15 of its 16"},
      {"too many rows", Rows(17), "line 18: glyph 0x41 (line 1) has more than 16 rows"},
      {"blank line inside a glyph", "glyph 0x41\n........\n\n" + FullFont(0x41),
       "line 3: glyph 0x41 (line 1) has only 1 of"},
      {"code above the printable range", FullFont() + "glyph 0x7F\n", "glyph code 0x7F is outside"},
      {"code below the printable range", "glyph 0x1F x\n" + FullFont(), "glyph code 0x1F is outside"},
      {"truncated last glyph", FullFont(0x7E) + "glyph 0x7E\n........\n", "has only 1 of its 16"},
      {"duplicate glyph", FullFont() + GlyphText(0x41, std::vector<std::string>(16, "........")),
       "glyph 0x41 appears twice (first at line"},
      {"missing glyph", FullFont(0x5A), "glyph 0x5A is missing"},
      {"bad header", "glyph 41\n" + FullFont(), "line 1: bad glyph header"},
      {"row before any header", "........\n" + FullFont(), "line 1: row before the first glyph"},
      {"empty text", "", "glyph 0x20 is missing"},
  };
  for (const BadFont& bad : cases) {
    SCOPED_TRACE(bad.name);
    // One object serves all the cases, so the parser is given whatever the case before left in it;
    // the verdict must come from the text alone.
    static FontText font;
    std::string error;
    EXPECT_FALSE(ParseFontText(bad.text.data(), bad.text.size(), font, error));
    EXPECT_NE(error.find(bad.message), std::string::npos) << "error was: " << error;
  }
}

// The build runs the converter; a broken font must stop it and leave no table.
TEST(FontConverter, FailsOnABrokenFontAndWritesNoTable) {
  std::string dir = testing::TempDir();
  std::string bad = dir + "fontc_bad.txt", table = dir + "fontc_bad.cpp",
              log = dir + "fontc_bad.log";
  std::ofstream(bad) << WithRow(3, "#######");
  // An old table is planted so that the last check proves it was removed. A converter that merely
  // left its output alone would fail here.
  std::ofstream(table) << "stale\n";
  std::string command = std::string(FONTC_PATH) + " " + bad + " " + table + " 2>" + log;
  EXPECT_NE(std::system(command.c_str()), 0);
  EXPECT_NE(ReadWhole(log.c_str()).find("has 7 characters, expected 8"), std::string::npos);
  EXPECT_FALSE(std::ifstream(table).good());
}

TEST(FontConverter, TurnsAGoodFontIntoATable) {
  std::string dir = testing::TempDir();
  std::string good = dir + "fontc_good.txt", table = dir + "fontc_good.cpp";
  // Row 0 is 10000001, or 0x81, and the blank row 1 gives the 0x00 after it. The row inks the
  // spacing column, so the converter must accept what the shipped glyphs may not have.
  std::ofstream(good) << WithRow(0, "#......#");
  std::string command = std::string(FONTC_PATH) + " " + good + " " + table;
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string out = ReadWhole(table.c_str());
  EXPECT_NE(out.find("{0x81, 0x00,"), std::string::npos);
  EXPECT_NE(out.find("// 0x7E"), std::string::npos);
}

}  // namespace
