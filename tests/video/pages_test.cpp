/*
 * Checks the 320 x 200 page functions on the headless platform, where the global Machine shows
 * what reached the video hardware. The fixture points the global page pointers at its own arrays
 * and zeroes them before each test, while Screen is the platform's screen memory. Tests call the
 * page functions, then read back page bytes, colour registers and the ScreenWrites count. All of
 * this is global state, so each test relies on SetUp to start afresh.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "platform/headless/headless_state.h"
#include "platform/platform.h"
#include "video/pages.h"

namespace {

std::array<uint8_t, PageSize> Sheet, Back, Work;

class PagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    BuildRowTable();
    SheetPage = Sheet.data();
    BackPage = Back.data();
    WorkPage = Work.data();
    Sheet.fill(0);
    Back.fill(0);
    Work.fill(0);
  }
  static bool PageIs(const uint8_t* page, uint8_t colour) {
    return std::all_of(page, page + PageSize, [colour](uint8_t p) { return p == colour; });
  }
  // Entries lie three bytes apart, red first: entry 100 is read from bytes 300 to 302.
  static std::array<uint8_t, 3> Register(int i) {
    const uint8_t* r = Machine.ColorRegisters + 3 * i;
    return {r[0], r[1], r[2]};
  }
};

TEST_F(PagesTest, RowTableHoldsTheStartOfEveryRow) {
  EXPECT_EQ(RowOffset[0], 0);
  EXPECT_EQ(RowOffset[1], 320);
  EXPECT_EQ(RowOffset[100], 32000);
  EXPECT_EQ(RowOffset[199], 63680);
  for (int y = 1; y < 200; ++y) EXPECT_EQ(RowOffset[y] - RowOffset[y - 1], 320) << y;
  EXPECT_EQ(Screen, VideoScreenMemory());
}

TEST_F(PagesTest, FillScreenCoversEveryPixelAndNothingElse) {
  // The 9 differs from all three fill colours, so a fill that strayed into the work page would
  // show.
  Work.fill(9);
  for (int colour : {163, 0, 255}) {
    FillScreen(static_cast<uint8_t>(colour));
    EXPECT_TRUE(PageIs(Screen, static_cast<uint8_t>(colour))) << colour;
  }
  EXPECT_TRUE(PageIs(WorkPage, 9));
}

TEST_F(PagesTest, EnterGraphicsGivesABlackScreenAndTheGreyRamp) {
  // The screen is dirtied first, so the black found afterwards must come from EnterGraphics.
  std::fill(Screen, Screen + PageSize, 77);
  EnterGraphics();
  EXPECT_TRUE(Machine.GraphicsMode);
  EXPECT_TRUE(PageIs(Screen, 0));
  using Rgb = std::array<uint8_t, 3>;
  // The ramp is the entry number divided by 4, rounded down: entries 0 to 3 give 0, 100 gives 25,
  // and 252 to 255 give 63, the highest level.
  EXPECT_EQ(Register(0), (Rgb{0, 0, 0}));
  EXPECT_EQ(Register(3), (Rgb{0, 0, 0}));
  EXPECT_EQ(Register(4), (Rgb{1, 1, 1}));
  EXPECT_EQ(Register(100), (Rgb{25, 25, 25}));
  EXPECT_EQ(Register(252), (Rgb{63, 63, 63}));
  EXPECT_EQ(Register(255), (Rgb{63, 63, 63}));
  EXPECT_GE(Machine.ScreenWrites, 1);
}

TEST_F(PagesTest, LeavingAndEnteringAgainForgetsTheOldPalette) {
  EnterGraphics();
  Palette red{};
  for (int i = 0; i < 256; ++i) red[3 * i] = 63;
  SetPalette(red);
  FillScreen(200);
  LeaveGraphics();
  EXPECT_FALSE(Machine.GraphicsMode);
  EnterGraphics();
  EXPECT_TRUE(PageIs(Screen, 0));
  for (int i = 0; i < 256; ++i) {
    const uint8_t g = static_cast<uint8_t>(i / 4);
    EXPECT_EQ(Register(i), (std::array<uint8_t, 3>{g, g, g})) << i;
  }
}

TEST_F(PagesTest, SetPaletteProgramsEachEntryInRedGreenBlueOrder) {
  Palette palette{};
  // Neighbouring bytes differ, so swapped components are noticed: entry 100 holds bytes 300 to
  // 302, which are 52, 59 and 2.
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>((i * 7) % 64);
  SetPalette(palette);
  for (int i = 0; i < 256; ++i)
    EXPECT_EQ(Register(i), (std::array<uint8_t, 3>{palette[3 * i], palette[3 * i + 1],
                                                   palette[3 * i + 2]}))
        << i;
  // The palette is taken by value: changing the caller's copy later shows nothing.
  palette[300] = 1;
  EXPECT_NE(Register(100)[0], 1);
}

TEST_F(PagesTest, SetColorProgramsOneEntryOnly) {
  SetColor(17, 10, 20, 30);
  EXPECT_EQ(Register(17), (std::array<uint8_t, 3>{10, 20, 30}));
  EXPECT_EQ(Register(16), (std::array<uint8_t, 3>{0, 0, 0}));
  EXPECT_EQ(Register(18), (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(PagesTest, CopiedPagesStayIndependent) {
  // As 31 is odd, any 256 bytes in a row are all different, so a copy shifted by a few bytes
  // cannot pass.
  for (int i = 0; i < PageSize; ++i) Work[i] = static_cast<uint8_t>(i * 31);
  CopyPage(WorkPage, Screen);
  EXPECT_TRUE(std::equal(Work.begin(), Work.end(), Screen));
  Work.fill(5);
  for (int i = 0; i < PageSize; ++i) ASSERT_EQ(Screen[i], static_cast<uint8_t>(i * 31)) << i;

  CopyPage(Screen, BackPage);
  // The pattern put 0 at this pixel, so a back page sharing memory with the screen would now read
  // 99.
  Screen[0] = 99;
  EXPECT_EQ(Back[0], 0);
  EXPECT_EQ(Back[PageSize - 1], static_cast<uint8_t>((PageSize - 1) * 31));
}

TEST_F(PagesTest, ClearPageZeroesOnlyThatPage) {
  Back.fill(4);
  Work.fill(4);
  ClearPage(BackPage);
  EXPECT_TRUE(PageIs(BackPage, 0));
  EXPECT_TRUE(PageIs(WorkPage, 4));
  std::fill(Screen, Screen + PageSize, 3);
  ClearPage(Screen);
  EXPECT_TRUE(PageIs(Screen, 0));
}

// The window shows the screen page when told a picture is finished there, and
// only then; off-screen work must not make it redraw.
TEST_F(PagesTest, OnlyWritesToTheScreenAnnounceAPicture) {
  // Counts are compared with this starting value, so the test does not depend on what SetUp itself
  // may have announced.
  const long before = Machine.ScreenWrites;
  CopyPage(BackPage, WorkPage);
  ClearPage(WorkPage);
  EXPECT_EQ(Machine.ScreenWrites, before);
  CopyPage(WorkPage, Screen);
  EXPECT_EQ(Machine.ScreenWrites, before + 1);
  ClearPage(Screen);
  EXPECT_EQ(Machine.ScreenWrites, before + 2);
  FillScreen(1);
  EXPECT_EQ(Machine.ScreenWrites, before + 3);
}

}  // namespace
