/*
 * Checks that loading a palette takes the last 768 bytes of a file, whatever stands before them,
 * and turns each 8-bit component into 6 bits by dropping its two lowest bits. Files that cannot be
 * opened or are shorter than 768 bytes end the program, so those loads run in death-test children
 * that are judged by exit code and report.
 */
#include "files/palette_file.h"

#include <unistd.h>

#include "files/runtime_error.h"
#include "temp_dir_test.h"

namespace {

using PaletteFileTest = InTempDir;

TEST_F(PaletteFileTest, UsesTheLast768BytesShiftedToSixBits) {
  // From no bytes in front of the palette up to 64000.
  for (size_t size : {768u, 769u, 1000u, 64768u}) {
    SCOPED_TRACE(size);
    Bytes file(size, 0xFF);
    // Different bytes in front, so that reading from the start shows.
    for (size_t i = 0; i < 768; ++i) file[size - 768 + i] = static_cast<uint8_t>(255 - i % 256);
    WriteBytes("palette.dph", file);
    Palette palette{};
    LoadPalette("palette.dph", palette);
    for (size_t i = 0; i < 768; ++i)
      ASSERT_EQ(palette[i], (255 - i % 256) >> 2) << "byte " << i;
  }
}

TEST_F(PaletteFileTest, KeepsTheTopSixBitsOfEachComponent) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {255, 63}, {4, 1}, {3, 0}, {0, 0}, {252, 63}, {251, 62}, {128, 32}, {127, 31},
  };
  // The eight cases repeat 96 times to fill the 768 bytes.
  Bytes file(768);
  for (size_t i = 0; i < 768; ++i) file[i] = cases[i % std::size(cases)].first;
  WriteBytes("intro.pal", file);
  Palette palette{};
  LoadPalette("intro.pal", palette);
  for (size_t i = 0; i < 768; ++i) ASSERT_EQ(palette[i], cases[i % std::size(cases)].second);
}

TEST_F(PaletteFileTest, ReadOnlyPaletteLoads) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  // Each byte is 200, and 200 >> 2 = 50 is what the child looks for in the last entry.
  WriteBytes("credits.pal", Bytes(768, 200), 0444);
  EXPECT_EXIT(
      {
        BecomeUnprivileged();
        Palette palette{};
        LoadPalette("credits.pal", palette);
        _exit(palette[767] == 50 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(PaletteFileTest, PaletteThatCannotBeOpenedStopsWith103) {
  EXPECT_EXIT(REPORT_TO_STDERR(Palette p; LoadPalette("palette.dph", p)),
              ::testing::ExitedWithCode(103),
              RuntimeReport(103, "palette.dph: No such file or directory"));
  ASSERT_EQ(mkdir("intro.pal", 0755), 0);
  EXPECT_EXIT(REPORT_TO_STDERR(Palette p; LoadPalette("intro.pal", p)),
              ::testing::ExitedWithCode(103), RuntimeReport(103, "intro.pal: Is a directory"));
}

TEST_F(PaletteFileTest, UnreadablePaletteStopsWith103) {
  if (!CanBecomeUnprivileged()) GTEST_SKIP() << "cannot change user here";
  WriteBytes("credits.pal", Bytes(768, 200), 0000);
  EXPECT_EXIT(REPORT_TO_STDERR(BecomeUnprivileged(); Palette p; LoadPalette("credits.pal", p)),
              ::testing::ExitedWithCode(103), RuntimeReport(103, "credits.pal: Permission denied"));
}

TEST_F(PaletteFileTest, ShortPaletteStopsWith100) {
  // 767 is the longest file that still fails.
  for (size_t size : {0u, 1u, 767u}) {
    SCOPED_TRACE(size);
    WriteBytes("palette.dph", Bytes(size, 1));
    EXPECT_EXIT(REPORT_TO_STDERR(Palette p; LoadPalette("palette.dph", p)),
                ::testing::ExitedWithCode(100), RuntimeReport(100, "palette.dph: .+"));
  }
}

}  // namespace
