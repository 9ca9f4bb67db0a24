/*
 * These tests cover how a game's end is found: a completed line, a full board, the marking of the
 * winning line and the combined result of a move. Positions are mostly built with real drops,
 * because HasWon and MarkWinningLine work from the line scores that DropPiece keeps up to date.
 * BoardFull takes only the cells, so its test writes them directly. Each test starts a new game
 * first, as the board and scores are shared globals.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "line_oracle.h"

namespace {

struct Drop {
  uint8_t Side;
  int16_t Column;
};

// Sides are given with each drop and need not alternate, which keeps the positions short. A failed
// assertion here leaves only this helper, not the calling test.
void Play(const std::vector<Drop>& drops) {
  for (const Drop& d : drops) ASSERT_TRUE(DropPiece(Board, LineScore, d.Side, d.Column));
}

}  // namespace

struct WonCase {
  const char* Name;
  int C, R, N;
  std::vector<Drop> Drops;
  // Both sides are checked in each case, so a win credited to the wrong side fails as well.
  bool Side0Won, Side1Won;
};

void PrintTo(const WonCase& k, std::ostream* os) { *os << k.Name; }

class HasWonAfter : public ::testing::TestWithParam<WonCase> {};

TEST_P(HasWonAfter, Drops) {
  const WonCase& k = GetParam();
  StartGame(k.C, k.R, k.N);
  Play(k.Drops);
  EXPECT_EQ(HasWon(LineScore, 0), k.Side0Won);
  EXPECT_EQ(HasWon(LineScore, 1), k.Side1Won);
}

// A win needs a score equal to 2 to the run length. Three of four pieces reach only 8 of 16, and
// six of seven only 64 of 128. In FullLineWithOneOpposing the line is filled, but the opposing
// piece takes side 0's score through 2, -998, -1996 and -3992.
INSTANTIATE_TEST_SUITE_P(
    Cases, HasWonAfter,
    ::testing::Values(
        WonCase{"EmptyBoard", 7, 6, 4, {}, false, false},
        WonCase{"ThreeOfFourAndAGap", 7, 6, 4, {{0, 1}, {0, 2}, {0, 4}}, false, false},
        WonCase{"ThreeOfFourOpenEnd", 7, 6, 4, {{0, 1}, {0, 2}, {0, 3}}, false, false},
        WonCase{"FullLineWithOneOpposing",
                7,
                6,
                4,
                {{0, 1}, {1, 2}, {0, 3}, {0, 4}},
                false,
                false},
        WonCase{"FourInARow", 7, 6, 4, {{0, 4}, {0, 5}, {0, 6}, {0, 7}}, true, false},
        WonCase{"Column", 7, 6, 4, {{1, 7}, {1, 7}, {1, 7}, {1, 7}}, false, true},
        WonCase{"RisingDiagonal",
                5,
                5,
                3,
                {{0, 1}, {1, 2}, {0, 2}, {1, 3}, {1, 3}, {0, 3}},
                true,
                false},
        WonCase{"FallingDiagonal",
                3,
                3,
                3,
                {{0, 3}, {1, 2}, {0, 2}, {1, 1}, {1, 1}, {0, 1}},
                true,
                false},
        WonCase{"SevenOnTenByTen",
                10,
                10,
                7,
                {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 8}},
                false,
                true},
        WonCase{"SixOfSeven",
                10,
                10,
                7,
                {{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {1, 7}, {1, 9}},
                false,
                false}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(BoardFull, LooksOnlyAtTheActiveArea) {
  StartGame(3, 3, 3);
  // The cells outside the 3 x 3 area are kept empty, so a check that looked at all 10 x 10 cells
  // could not report a full board.
  for (int col = 1; col <= 10; ++col)
    for (int row = 1; row <= 10; ++row)
      if (col > 3 || row > 3) Board[col][row] = Empty;
  EXPECT_FALSE(BoardFull(Board));
  int placed = 0;
  for (int16_t col = 1; col <= 3; ++col) {
    for (int row = 1; row <= 3; ++row) {
      EXPECT_FALSE(BoardFull(Board)) << placed << " pieces";
      Board[col][row] = static_cast<uint8_t>(placed++ % 2);
    }
  }
  EXPECT_TRUE(BoardFull(Board));
  // A marked winning cell counts as occupied.
  Board[2][2] = WinMark;
  EXPECT_TRUE(BoardFull(Board));
  // One empty cell in the last corner is enough to make the board not full.
  Board[3][3] = Empty;
  EXPECT_FALSE(BoardFull(Board));
}

namespace {

// Searches the whole array, so stray marks outside the active area are found too. The result is
// ascending, by column and then by row.
std::vector<int> MarkedCells() {
  std::vector<int> out;
  for (int col = 1; col <= 10; ++col)
    for (int row = 1; row <= 10; ++row)
      if (Board[col][row] == WinMark) out.push_back(col * 100 + row);
  return out;
}

}  // namespace

TEST(MarkWinningLine, MarksTheHighestNumberedOfThreeRowLines) {
  StartGame(5, 3, 3);
  Play({{0, 1}, {0, 2}, {0, 4}, {0, 5}});
  ASSERT_FALSE(HasWon(LineScore, 0));
  Play({{0, 3}});
  for (int line = 1; line <= 3; ++line) EXPECT_EQ(LineScore[0][line], FullScore);
  MarkWinningLine(LineScore, 0, Board);
  EXPECT_EQ(MarkedCells(), (std::vector<int>{301, 401, 501}));
  EXPECT_EQ(Board[1][1], 0);
  EXPECT_EQ(Board[2][1], 0);
}

TEST(MarkWinningLine, PrefersTheVerticalOverTheHorizontal) {
  // Side 1 holds (3,1), (3,2), (1,3) and (2,3); its piece at (3,3) completes
  // row 3 and column 3 together. The vertical line has the higher number.
  StartGame(5, 5, 3);
  Play({{0, 1}, {0, 1}, {0, 2}, {0, 2}, {1, 3}, {1, 3}, {1, 1}, {1, 2}});
  ASSERT_FALSE(HasWon(LineScore, 1));
  Play({{1, 3}});
  ASSERT_TRUE(HasWon(LineScore, 1));
  MarkWinningLine(LineScore, 1, Board);
  EXPECT_EQ(MarkedCells(), (std::vector<int>{301, 302, 303}));
  EXPECT_EQ(Board[1][3], 1);
  EXPECT_EQ(Board[2][3], 1);
}

TEST(MarkWinningLine, NothingMarkedWithoutACompletedLine) {
  StartGame(4, 4, 3);
  Play({{0, 1}, {0, 2}, {1, 4}});
  MarkWinningLine(LineScore, 0, Board);
  EXPECT_TRUE(MarkedCells().empty());
}

// The outcome of a move: a completed line of the mover first, then a full
// board.
TEST(MoveOutcome, AWinBeforeAFullBoardAndADrawOnlyWhenFull) {
  struct Case {
    const char* Name;
    std::vector<Drop> Drops;
    // The side whose lines are tested, given separately from the drops. Side 0 winning means
    // HumanWon and side 1 winning means ComputerWon.
    uint8_t Mover;
    GameResult Expected;
  };
  // The fourth case ends with a board that is both full and won, which must count as a win. In the
  // last one the rows from the bottom read 1 1 0, 0 0 1 and 1 0 1, with no line for either side,
  // so the full board decides.
  const Case cases[] = {
      {"NoPiece", {}, 0, GameRunning},
      {"ThreeAcross", {{0, 1}, {1, 1}, {0, 2}, {1, 2}, {0, 3}}, 0, HumanWon},
      {"ThreeUp", {{0, 1}, {1, 2}, {0, 3}, {1, 2}, {0, 1}, {1, 2}}, 1, ComputerWon},
      // The last piece fills column 3 and the top row, and the board.
      {"TheWinThatFillsTheBoard",
       {{1, 1}, {1, 1}, {0, 1}, {1, 2}, {1, 2}, {0, 2}, {0, 3}, {0, 3}, {0, 3}},
       0,
       HumanWon},
      {"FullWithoutALine",
       {{1, 1}, {0, 1}, {1, 1}, {1, 2}, {0, 2}, {0, 2}, {0, 3}, {1, 3}, {1, 3}},
       0,
       GameDrawn},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    StartGame(3, 3, 3);
    Play(k.Drops);
    EXPECT_EQ(MoveOutcome(Board, LineScore, k.Mover), k.Expected);
  }
}
