#include <gtest/gtest.h>

#include "engine/settings.h"

namespace {

// The settings and the depth as they stand before any test runs: this copy
// is made while the program starts, before main, so no test's leftovers can
// reach it whatever order the tests run in.
const SettingsRecord SettingsAtStart = Settings;
const uint8_t SearchDepthAtStart = SearchDepth;

}  // namespace

// Every program variable starts out zero; the settings are filled in only by
// loading them.
TEST(SettingsStart, AllFieldsStartZero) {
  EXPECT_EQ(SettingsAtStart.Columns, 0);
  EXPECT_EQ(SettingsAtStart.Rows, 0);
  EXPECT_EQ(SettingsAtStart.WinLength, 0);
  EXPECT_EQ(SettingsAtStart.Level, 0);
  EXPECT_FALSE(SettingsAtStart.ComputerStarts);
  EXPECT_EQ(SearchDepthAtStart, 0);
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

// What each level's depth does to the search is shown by the search's tests
// (Levels.*); here, which entry of the table a level takes.
TEST(LevelDepth, LevelsOutsideTheTableTakeTheNearestDepth) {
  const struct {
    int16_t Level;
    int16_t Nearest;
  } cases[] = {{-5, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 3}, {4, 3}, {300, 3}};
  for (const auto& c : cases) EXPECT_EQ(DepthForLevel(c.Level), DepthTable[c.Nearest]) << c.Level;
}
