#include <gtest/gtest.h>

#include "engine/settings.h"

// Every program variable starts out zero; the settings are filled in only by
// loading them. (Each test runs in a fresh process under CTest.)
TEST(SettingsStart, AllFieldsStartZero) {
  EXPECT_EQ(Settings.Columns, 0);
  EXPECT_EQ(Settings.Rows, 0);
  EXPECT_EQ(Settings.WinLength, 0);
  EXPECT_EQ(Settings.Level, 0);
  EXPECT_FALSE(Settings.ComputerStarts);
  EXPECT_EQ(SearchDepth, 0);
}

TEST(SettingsStart, DepthTableGivesFourFiveSixPlies) {
  EXPECT_EQ(DepthTable[1], 4);
  EXPECT_EQ(DepthTable[2], 5);
  EXPECT_EQ(DepthTable[3], 6);
}

struct RangeCase {
  SettingsRecord Record;
  bool InRange;
};

void PrintTo(const RangeCase& k, std::ostream* os) {
  const SettingsRecord& s = k.Record;
  *os << s.Columns << "," << s.Rows << "," << s.WinLength << "," << s.Level;
}

class SettingsRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SettingsRange, FieldsAndWinLengthLimits) {
  EXPECT_EQ(SettingsInRange(GetParam().Record), GetParam().InRange);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsRange,
    ::testing::Values(RangeCase{DefaultSettings, true}, RangeCase{{3, 3, 3, 1, false}, true},
                      RangeCase{{10, 10, 7, 3, true}, true},
                      RangeCase{{4, 6, 4, 2, false}, true},
                      RangeCase{{2, 6, 3, 1, false}, false},
                      RangeCase{{11, 6, 4, 1, false}, false},
                      RangeCase{{7, 2, 3, 1, false}, false},
                      RangeCase{{7, 11, 4, 1, false}, false},
                      RangeCase{{7, 6, 2, 1, false}, false},
                      RangeCase{{10, 10, 8, 1, false}, false},
                      RangeCase{{4, 6, 5, 1, false}, false},   // longer than the row
                      RangeCase{{6, 4, 5, 1, false}, false},   // taller than the column
                      RangeCase{{7, 6, 4, 0, false}, false},
                      RangeCase{{7, 6, 4, 4, false}, false},
                      RangeCase{{0, 0, 0, 0, false}, false},
                      RangeCase{{-7, 6, 4, 1, false}, false}));

TEST(LevelDepth, LevelsOutsideTheTableTakeTheNearestDepth) {
  const struct {
    int16_t Level;
    uint8_t Depth;
  } cases[] = {{-5, 4}, {0, 4}, {1, 4}, {2, 5}, {3, 6}, {4, 6}, {300, 6}};
  for (const auto& c : cases) EXPECT_EQ(DepthForLevel(c.Level), c.Depth) << c.Level;
}
