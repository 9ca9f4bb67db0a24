#include <gtest/gtest.h>

#include "ai/search.h"
#include "position_helpers.h"

namespace {

int16_t Horizon(uint8_t side) {
  int16_t score = 0;
  uint16_t column = 777;
  Search(0, LossScore, WinScore, score, column, side);
  EXPECT_EQ(column, 777) << "the horizon writes no column";
  return score;
}

}  // namespace

TEST(SumPositiveScores, EmptyBoardCountsOnePerLine) {
  for (const auto& [c, r, n] : AllSettings()) {
    StartGame(c, r, n);
    ASSERT_EQ(SumPositiveScores(LineScore, 0), LineCount);
    ASSERT_EQ(SumPositiveScores(LineScore, 1), LineCount);
    ASSERT_EQ(Horizon(0), 0);
  }
}

// One piece of the side to move on a cell with k lines: that side sums
// LineCount + k, the other LineCount - k, so the evaluation is 2k.
TEST(SumPositiveScores, SinglePieceGivesTwiceItsLines) {
  const std::array<int, 4> cases[] = {// c, r, n, column
                                      {7, 6, 4, 4},
                                      {7, 6, 4, 1},
                                      {3, 3, 3, 2},
                                      {10, 10, 3, 5},
                                      {10, 10, 7, 10}};
  for (const auto& [c, r, n, col] : cases) {
    StartGame(c, r, n);
    ASSERT_TRUE(DropPiece(Board, LineScore, 1, static_cast<int16_t>(col)));
    const int k = static_cast<int>(ListOf(col, 1).size());
    EXPECT_EQ(SumPositiveScores(LineScore, 1), LineCount + k);
    EXPECT_EQ(SumPositiveScores(LineScore, 0), LineCount - k);
    EXPECT_EQ(Horizon(1), 2 * k) << c << "x" << r << " column " << col;
    EXPECT_EQ(Horizon(0), -2 * k);
  }
}

TEST(SumPositiveScores, AddsOnlyOpenLines) {
  StartGame(7, 6, 4);
  for (int line = 1; line <= LineCount; ++line) LineScore[0][line] = 0;
  LineScore[0][1] = 16;
  LineScore[0][2] = -936;
  LineScore[0][3] = 4;
  LineScore[0][69] = 2;
  LineScore[0][70] = 500;  // beyond LineCount: no line
  EXPECT_EQ(SumPositiveScores(LineScore, 0), 22);
}

// The largest evaluation: 10 x 10 with run length 7, every line full of one side.
TEST(SumPositiveScores, FitsAtItsLargest) {
  StartGame(10, 10, 7);
  for (int line = 1; line <= LineCount; ++line) LineScore[1][line] = 128;
  EXPECT_EQ(SumPositiveScores(LineScore, 1), 14336);
}

TEST(Horizon, WonAndLostLines) {
  // Side 0 owns column 1, side 1 owns column 2 (built directly, not by play).
  StartGame(7, 6, 4);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(DropPiece(Board, LineScore, 0, 1));
  EXPECT_EQ(Horizon(0), WinScore);
  EXPECT_EQ(Horizon(1), LossScore);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(DropPiece(Board, LineScore, 1, 2));
  // Both own a line: the loss is tested last and stands.
  EXPECT_EQ(Horizon(0), LossScore);
  EXPECT_EQ(Horizon(1), LossScore);
}
