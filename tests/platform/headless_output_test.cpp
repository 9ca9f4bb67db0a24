/*
 * Fills the machine's screen page, colour registers or text cells, has them written to a file, and
 * compares the file with the same state. The dump holds the raw page and registers, even in text
 * mode, and the text file lists characters first and attributes after. The screenshot follows the
 * current mode: 320 by 200 pixels coloured through the registers, or 640 by 400 drawn with the
 * font. The last tests check that a writer which cannot finish its file answers false.
 */
#include <sys/stat.h>

#include <cstring>

#include "headless_test_support.h"
#include "platform/font/font8x16.h"
#include "png_decode.h"

namespace {

class HeadlessOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    dir = FreshFolder();
  }
  // File names are appended directly, so it has to end in a slash.
  std::string dir;
};

// Makes the three components differ within most registers, so that swapped bytes show: register
// 200 becomes (8, 50, 55).
void PatternRegisters() {
  for (int i = 0; i < 256; ++i)
    VideoSetColorRegister(static_cast<uint8_t>(i), static_cast<uint8_t>(i % 64),
                          static_cast<uint8_t>((i / 4) % 64), static_cast<uint8_t>(63 - i % 64));
}

void PatternScreen() {
  uint8_t* screen = VideoScreenMemory();
  // Each row starts three colours after the one above, so a slipped row shows: pixel (0, 0) is 0
  // and (0, 1) is 3. Sums above 255 wrap.
  for (int i = 0; i < 64000; ++i) screen[i] = static_cast<uint8_t>(i % 320 + 3 * (i / 320));
}

TEST_F(HeadlessOutputTest, DumpIsTheScreenPageThenTheRegisters) {
  PatternRegisters();
  PatternScreen();
  ASSERT_TRUE(HeadlessWriteDump((dir + "d.bin").c_str()));
  const std::string dump = ReadWhole(dir + "d.bin");
  ASSERT_EQ(dump.size(), 64000u + 768u);
  EXPECT_EQ(std::memcmp(dump.data(), VideoScreenMemory(), 64000), 0);
  EXPECT_EQ(std::memcmp(dump.data() + 64000, Machine.ColorRegisters, 768), 0);
  // The third component of register 200, at byte 602 of the registers, is 55.
  EXPECT_EQ(dump[64000 + 3 * 200 + 2], 63 - 200 % 64);
}

TEST_F(HeadlessOutputTest, TextIsTwentyFiveRowsOfCellsThenOfAttributes) {
  ConsoleSetTextColor(14);
  ConsoleSetBackground(1);
  // Stands in row 1, so the scroll below must carry it off the screen.
  ConsoleWrite("Hi", 2);
  ConsolePlaceCursor(80, 25);
  ConsoleSetBackground(0);
  ConsoleSetTextColor(12);
  ConsoleWrite("\t", 1);   // the last cell; scrolls the screen up one row
  ASSERT_TRUE(HeadlessWriteText((dir + "t.txt").c_str()));

  std::string expected;
  for (int row = 1; row <= 25; ++row) {
    std::string line(80, ' ');
    // The tab is stored as a character in the last cell, and the scroll lifts it from row 25 to
    // 24.
    if (row == 24) line[79] = '\t';
    expected += line + "\n";
  }
  for (int row = 1; row <= 25; ++row) {
    std::string line;
    // 0C is text colour 12 on background 0. The row that scrolls in takes the current attribute,
    // while cells never written keep 07.
    for (int column = 1; column <= 80; ++column) line += (row == 24 && column == 80) ? "0C" : (row == 25 ? "0C" : "07");
    expected += line + "\n";
  }
  EXPECT_EQ(ReadWhole(dir + "t.txt"), expected);

  HeadlessReset();
  ConsoleSetTextColor(14);
  ConsoleSetBackground(1);
  ConsoleWrite("Hi", 2);
  ASSERT_TRUE(HeadlessWriteText((dir + "u.txt").c_str()));
  const std::string text = ReadWhole(dir + "u.txt");
  // 25 lines of 80 characters, then 25 of 160 hex digits, each with a line end.
  ASSERT_EQ(text.size(), 25u * 81 + 25u * 161);
  EXPECT_EQ(text.substr(0, 3), "Hi ");
  EXPECT_EQ(text.substr(25 * 81, 8), "1E1E0707");
}

TEST_F(HeadlessOutputTest, GraphicsScreenshotShowsTheRegisterColours) {
  PatternRegisters();
  PatternScreen();
  VideoGraphicsMode();
  ASSERT_TRUE(HeadlessWriteScreenPng((dir + "g.png").c_str()));
  DecodedPng png;
  ASSERT_TRUE(DecodePng(dir + "g.png", png));
  ASSERT_EQ(png.Width, 320);
  ASSERT_EQ(png.Height, 200);
  const uint8_t* registers = Machine.ColorRegisters;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t* reg = registers + 3 * VideoScreenMemory()[y * 320 + x];
      const uint8_t* pixel = png.At(x, y);
      for (int k = 0; k < 3; ++k) ASSERT_EQ(pixel[k], reg[k] * 255 / 63) << x << "," << y;
    }
  // 6-bit components widen by rounding down: 1 -> 4, 62 -> 250, 63 -> 255.
  VideoSetColorRegister(0, 1, 62, 63);
  std::memset(VideoScreenMemory(), 0, 64000);
  ASSERT_TRUE(HeadlessWriteScreenPng((dir + "h.png").c_str()));
  ASSERT_TRUE(DecodePng(dir + "h.png", png));
  EXPECT_EQ(png.At(0, 0)[0], 4);
  EXPECT_EQ(png.At(0, 0)[1], 250);
  EXPECT_EQ(png.At(319, 199)[2], 255);
}

// Every text colour on every background, each cell drawn with the game's font.
TEST_F(HeadlessOutputTest, TextScreenshotDrawsTheFontInTheSixteenColours) {
  // Red, green and blue by colour number. Colour 6 has green 85 instead of 170, which makes it
  // brown and not dark yellow.
  static const uint8_t colours[16][3] = {
      {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},  {170, 0, 0},    {170, 0, 170},
      {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
      {255, 85, 85}, {255, 85, 255}, {255, 255, 85}, {255, 255, 255}};
  VideoGraphicsMode();
  VideoTextMode();
  // The background picks the row, and the text colour picks both column and letter: background 2
  // with text 4 puts an E in column 5 of row 3, attribute 24 hex.
  for (int background = 0; background < 8; ++background)
    for (int text = 0; text < 16; ++text) {
      ConsolePlaceCursor(1 + text, 1 + background);
      ConsoleSetBackground(static_cast<uint8_t>(background));
      ConsoleSetTextColor(static_cast<uint8_t>(text));
      const char character = static_cast<char>('A' + text);
      ConsoleWrite(&character, 1);
    }
  ConsolePlaceCursor(1, 20);
  ConsoleSetBackground(0);
  ConsoleSetTextColor(6);
  ConsoleWrite("\xDB", 1);   // a byte beyond plain text still shows something
  ASSERT_TRUE(HeadlessWriteScreenPng((dir + "t.png").c_str()));
  DecodedPng png;
  ASSERT_TRUE(DecodePng(dir + "t.png", png));
  ASSERT_EQ(png.Width, 640);
  ASSERT_EQ(png.Height, 400);
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const TextCell cell = Machine.Cells[row - 1][column - 1];
      const uint8_t* glyph = GlyphOrPlaceholder(cell.Character);
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          // The top bit of a glyph row is its leftmost pixel.
          const bool ink = (glyph[y] >> (7 - x)) & 1;
          // The low four bits colour the ink and the high ones the paper, so 24 hex draws colour 4
          // on colour 2.
          const uint8_t* colour = colours[ink ? cell.Attribute & 15 : cell.Attribute >> 4];
          const uint8_t* pixel = png.At((column - 1) * 8 + x, (row - 1) * 16 + y);
          ASSERT_TRUE(pixel[0] == colour[0] && pixel[1] == colour[1] && pixel[2] == colour[2])
              << "cell " << column << "," << row << " pixel " << x << "," << y;
        }
    }
  // The brown of colour 6 is really there.
  int brown = 0;
  // Pixel rows 304 to 319 are text row 20, where 0xDB was written. A blank glyph would pass the
  // comparison above without showing any ink.
  for (int y = 19 * 16; y < 20 * 16; ++y)
    for (int x = 0; x < 8; ++x) brown += png.At(x, y)[0] == 170 && png.At(x, y)[1] == 85;
  EXPECT_GT(brown, 0);
}

TEST_F(HeadlessOutputTest, UnwritableFilesAreReported) {
  EXPECT_FALSE(HeadlessWriteDump("/nonexistent-folder/d.bin"));
  EXPECT_FALSE(HeadlessWriteText("/nonexistent-folder/t.txt"));
  EXPECT_FALSE(HeadlessWriteScreenPng("/nonexistent-folder/s.png"));
  // The picture is built differently in each mode, so the failure is tried in both.
  VideoGraphicsMode();
  EXPECT_FALSE(HeadlessWriteScreenPng("/nonexistent-folder/s.png"));
  EXPECT_FALSE(HeadlessWriteDump(dir.c_str()));   // a folder is no file
}

// Outputs that take the first bytes and then fail, or take none at once: a
// full disk must not pass for a picture written, and a fifo nobody reads
// must not hold the run for ever.
TEST_F(HeadlessOutputTest, AnOutputThatCannotTakeEveryByteAtOnceFails) {
  const std::string fifo = dir + "/no-reader";
  // Opening a fifo for writing normally blocks until a reader comes, so a plain open would hang
  // here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (bool graphics : {false, true}) {
    if (graphics) VideoGraphicsMode();
    // /dev/full opens without complaint and refuses the data, so the error appears only when bytes
    // are written out.
    EXPECT_FALSE(HeadlessWriteScreenPng("/dev/full")) << graphics;
    EXPECT_FALSE(HeadlessWriteDump("/dev/full")) << graphics;
    EXPECT_FALSE(HeadlessWriteText("/dev/full")) << graphics;
    EXPECT_FALSE(HeadlessWriteScreenPng(fifo.c_str())) << graphics;
    EXPECT_FALSE(HeadlessWriteDump(fifo.c_str())) << graphics;
    EXPECT_FALSE(HeadlessWriteText(fifo.c_str())) << graphics;
  }
}

}  // namespace
