/*
 * These tests drop pieces and take them back, checking the cells and the line scores that must
 * move together. A drop doubles its own side's score on each line through the cell and takes 1000
 * from the other side's score there. Taking back has to undo exactly that, so many tests copy the
 * position with TakeCopy before a change and compare with Unchanged afterwards. Undoing works only
 * in reverse order of the drops, and the longer tests walk their move lists backwards for that
 * reason.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "line_oracle.h"
#include "position_helpers.h"

// Four drops fill the column of a board with four rows, with sides 1, 0, 1, 0 from the bottom up.
TEST(DropPiece, FallsToTheLowestEmptyCellAndRefusesAFullColumn) {
  StartGame(5, 4, 3);
  for (int row = 1; row <= 4; ++row) {
    const uint8_t side = static_cast<uint8_t>(row % 2);
    ASSERT_TRUE(DropPiece(Board, LineScore, side, 2));
    EXPECT_EQ(Board[2][row], side);
    if (row < 4) {
      EXPECT_EQ(Board[2][row + 1], Empty);
    }
  }
  // A refused drop must not leave a half-made change behind, neither for the side that would be
  // next nor for the other.
  const LivePosition before = TakeCopy();
  EXPECT_FALSE(DropPiece(Board, LineScore, 0, 2));
  EXPECT_FALSE(DropPiece(Board, LineScore, 1, 2));
  EXPECT_TRUE(Unchanged(before));
  // The neighbouring column is untouched and still starts at row 1.
  ASSERT_TRUE(DropPiece(Board, LineScore, 1, 3));
  EXPECT_EQ(Board[3][1], 1);
}

// The bottom cell of column 4 lies on all four horizontals of row 1, one vertical and one diagonal
// of each kind.
TEST(DropPiece, ScoresTheSevenLinesThroughTheCentreBottomCell) {
  StartGame(7, 6, 4);
  ASSERT_TRUE(DropPiece(Board, LineScore, 0, 4));
  EXPECT_EQ(Board[4][1], 0);
  const std::vector<int> through = {4, 3, 2, 1, 34, 55, 58};
  EXPECT_EQ(ListOf(4, 1), through);
  // Runs past the board's 69 lines up to MaxLines, so a score changed on an unused line number is
  // caught too. A touched line goes from 1 to 2 for the mover and from 1 to 1 - 1000 = -999 for
  // the opponent.
  for (int line = 1; line <= MaxLines; ++line) {
    const bool on = std::find(through.begin(), through.end(), line) != through.end();
    EXPECT_EQ(LineScore[0][line], on ? 2 : 1) << "line " << line;
    EXPECT_EQ(LineScore[1][line], on ? -999 : 1) << "line " << line;
  }
}

// Row 1 of a 7-wide board with run length 7 is line 1. Pieces go in one by
// one; the score of side 0 follows the sequence given, and taking the pieces
// back in reverse order walks the same values back down to 1.
struct SequenceCase {
  // Also serves as the test name suffix, so it has to be unique and made of letters, digits or
  // underscores.
  const char* Name;
  std::vector<uint8_t> Sides;  // side of the piece dropped into columns 1, 2, ...
  std::vector<int32_t> Own;    // LineScore[0][1] after each drop
  std::vector<int32_t> Other;  // LineScore[1][1] after each drop
};

void PrintTo(const SequenceCase& k, std::ostream* os) { *os << k.Name; }

class SevenCellLine : public ::testing::TestWithParam<SequenceCase> {};

// With run length equal to the width there is one horizontal per row, and each piece lands on row
// 1 because each goes into a new column.
TEST_P(SevenCellLine, ScoresGoThroughTheSequenceAndBack) {
  const SequenceCase& k = GetParam();
  StartGame(7, 7, 7);
  ASSERT_EQ(ListOf(1, 1).front(), 1);
  std::vector<LivePosition> before;
  for (size_t i = 0; i < k.Sides.size(); ++i) {
    before.push_back(TakeCopy());
    ASSERT_TRUE(DropPiece(Board, LineScore, k.Sides[i], static_cast<int16_t>(i + 1)));
    EXPECT_EQ(LineScore[0][1], k.Own[i]) << "after piece " << i + 1;
    EXPECT_EQ(LineScore[1][1], k.Other[i]) << "after piece " << i + 1;
  }
  // The order matters because halving and adding 1000 do not commute. After an opposing and then
  // an own piece the score is -1998: halving gives -999 and adding 1000 gives 1, while adding
  // first would give -998 and then -499. The loop form counts an unsigned index down to 0 without
  // wrapping.
  for (size_t i = k.Sides.size(); i-- > 0;) {
    TakeBack(Board, LineScore, k.Sides[i], static_cast<int16_t>(i + 1));
    ASSERT_TRUE(Unchanged(before[i])) << "taking back piece " << i + 1;
  }
  EXPECT_EQ(LineScore[0][1], 1);
  EXPECT_EQ(LineScore[1][1], 1);
}

// In SixOwnThenOneOpposing side 0 climbs to 64 and drops to 64 - 1000 = -936, while side 1 goes
// from -5999 to twice that, -11998. Any mix of both sides stays below zero, whatever the order.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SevenCellLine,
    ::testing::Values(
        SequenceCase{"TwoOpposingThenFiveOwn",
                     {1, 1, 0, 0, 0, 0, 0},
                     {-999, -1999, -3998, -7996, -15992, -31984, -63968},
                     {2, 4, -996, -1996, -2996, -3996, -4996}},
        SequenceCase{"OneOpposingThenSixOwn",
                     {1, 0, 0, 0, 0, 0, 0},
                     {-999, -1998, -3996, -7992, -15984, -31968, -63936},
                     {2, -998, -1998, -2998, -3998, -4998, -5998}},
        SequenceCase{"SixOwnThenOneOpposing",
                     {0, 0, 0, 0, 0, 0, 1},
                     {2, 4, 8, 16, 32, 64, -936},
                     {-999, -1999, -2999, -3999, -4999, -5999, -11998}},
        SequenceCase{"SevenOwn",
                     {0, 0, 0, 0, 0, 0, 0},
                     {2, 4, 8, 16, 32, 64, 128},
                     {-999, -1999, -2999, -3999, -4999, -5999, -6999}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Random games on boards of every run length: after each drop the scores obey
// the score rule for every line, and undoing the drops one by one gives back
// each earlier position exactly.
TEST(DropAndTakeBack, ScoreRuleHoldsAndUndoIsExact) {
  const std::array<int, 3> boards[] = {{3, 3, 3},  {5, 4, 3},  {7, 6, 4},  {4, 6, 4},
                                       {10, 10, 3}, {6, 7, 5}, {9, 9, 5},  {10, 10, 5},
                                       {6, 6, 6},  {10, 8, 6}, {7, 7, 7}, {10, 10, 7}};
  // A fixed seed gives the same games on each run, so a failure can be repeated.
  Lcg rng{12345};
  for (const auto& [c, r, n] : boards) {
    SCOPED_TRACE(testing::Message() << c << "x" << r << " n=" << n);
    const auto lines = OracleLines(c, r, n);
    for (int game = 0; game < 3; ++game) {
      StartGame(c, r, n);
      std::vector<LivePosition> history;
      std::vector<std::pair<uint8_t, int16_t>> moves;
      uint8_t side = static_cast<uint8_t>(game % 2);
      // Fill the board completely, wins or not: the bookkeeping must hold regardless.
      while (!BoardFull(Board)) {
        const int16_t col = static_cast<int16_t>(1 + rng.Next(c));
        const LivePosition before = TakeCopy();
        // A full column refuses the piece; the same side then tries another random column, so
        // refused drops enter neither list.
        if (!DropPiece(Board, LineScore, side, col)) {
          ASSERT_TRUE(Unchanged(before));
          continue;
        }
        // Entry i of history is the position before move i, which is what taking back move i must
        // restore.
        history.push_back(before);
        moves.push_back({side, col});
        side = static_cast<uint8_t>(1 - side);
      }
      ASSERT_EQ(static_cast<int>(moves.size()), c * r);
      for (const auto& line : lines) {
        int own[2] = {0, 0};
        // The board is full here, so each cell holds 0 or 1 and can serve as an index.
        for (const auto& cell : line.Cells) ++own[Board[cell.Column][cell.Row]];
        for (int s = 0; s <= 1; ++s) {
          // On a full board a line without opposing pieces is completely the side's own, so its
          // score is 2 to the run length. An opposing piece makes it negative for good: at most
          // six own pieces can come before it, and 64 - 1000 is below zero.
          if (own[1 - s] == 0) {
            ASSERT_EQ(LineScore[s][line.Number], 1 << own[s]) << "line " << line.Number;
          } else {
            ASSERT_LT(LineScore[s][line.Number], 0) << "line " << line.Number;
          }
        }
      }
      // Numbers above LineCount belong to no cell, so no drop may touch them.
      for (int line = LineCount + 1; line <= MaxLines; ++line) {
        ASSERT_EQ(LineScore[0][line], 1);
        ASSERT_EQ(LineScore[1][line], 1);
      }
      for (size_t i = moves.size(); i-- > 0;) {
        TakeBack(Board, LineScore, moves[i].first, moves[i].second);
        ASSERT_TRUE(Unchanged(history[i])) << "undoing move " << i + 1;
      }
    }
  }
}

// Side 1's piece lies on side 0's in column 1, so only the upper one may go. Column 3 has no
// piece, and taking back there must change neither cells nor scores.
TEST(TakeBack, RemovesTheTopPieceOnlyAndIgnoresAnEmptyColumn) {
  StartGame(4, 4, 3);
  ASSERT_TRUE(DropPiece(Board, LineScore, 0, 1));
  const LivePosition afterFirst = TakeCopy();
  ASSERT_TRUE(DropPiece(Board, LineScore, 1, 1));
  TakeBack(Board, LineScore, 1, 1);
  EXPECT_TRUE(Unchanged(afterFirst));
  EXPECT_EQ(Board[1][1], 0);

  const LivePosition now = TakeCopy();
  TakeBack(Board, LineScore, 0, 3);
  EXPECT_TRUE(Unchanged(now));
}
