// The search against a plain negamax without pruning that follows the same
// rules: columns in ascending order, a winning move ends its node, a node
// stops once it holds the highest score, ties keep the earlier column and a
// node without any move reports the highest column with room.
#include <gtest/gtest.h>

#include "ai/search.h"
#include "engine/settings.h"
#include "position_helpers.h"

namespace {

uint64_t PlainNodes = 0;

int16_t Plain(int depth, uint8_t side, uint16_t& column) {
  ++PlainNodes;
  const uint8_t other = static_cast<uint8_t>(1 - side);
  if (depth == 0) {
    if (HasWon(LineScore, other)) return LossScore;
    if (HasWon(LineScore, side)) return WinScore;
    return static_cast<int16_t>(SumPositiveScores(LineScore, side) -
                                SumPositiveScores(LineScore, other));
  }
  int16_t best = LossScore;
  column = 0;
  for (int16_t j = 1; j <= Settings.Columns; ++j)
    if (Board[j][Settings.Rows] == Empty) column = static_cast<uint16_t>(j);
  for (int16_t j = 1; j <= Settings.Columns && best < WinScore; ++j) {
    if (!DropPiece(Board, LineScore, side, j)) continue;
    if (HasWon(LineScore, side)) {
      TakeBack(Board, LineScore, side, j);
      column = static_cast<uint16_t>(j);
      return static_cast<int16_t>(MoveWinBase + 10 * depth);
    }
    uint16_t ignored = 0;
    const int16_t v = static_cast<int16_t>(-Plain(depth - 1, other, ignored));
    TakeBack(Board, LineScore, side, j);
    if (v > best) {
      best = v;
      column = static_cast<uint16_t>(j);
    }
  }
  return best;
}

struct Board3 {
  int C, R, N, Deepest;
};

const Board3 kBoards[] = {{3, 3, 3, 6}, {4, 4, 3, 5}, {5, 4, 3, 5}, {7, 6, 4, 4},
                          {4, 6, 4, 5}, {6, 5, 5, 4}, {6, 6, 6, 4}, {7, 7, 7, 4},
                          {10, 10, 3, 3}, {10, 10, 7, 3}};

}  // namespace

TEST(SearchAgainstPlainNegamax, FullWindowGivesTheSameColumnAndScore) {
  Lcg rng{31337};
  for (const Board3& b : kBoards) {
    for (int moves : {0, 2, b.C, b.C * b.R / 2, b.C * b.R - 4, b.C * b.R - 2}) {
      const uint8_t side = RandomPosition(b.C, b.R, b.N, moves, rng);
      for (int d = 1; d <= b.Deepest; ++d) {
        uint16_t wantColumn = 0;
        const int16_t want = Plain(d, side, wantColumn);
        int16_t score = 0;
        uint16_t column = 0;
        Search(static_cast<uint8_t>(d), LossScore, WinScore, score, column, side);
        ASSERT_EQ(score, want) << b.C << "x" << b.R << " n=" << b.N << " moves " << moves
                               << " depth " << d;
        ASSERT_EQ(column, wantColumn) << b.C << "x" << b.R << " n=" << b.N << " moves "
                                      << moves << " depth " << d;
      }
    }
  }
}

// Fail-soft: inside the window the value is exact; a value at or below alpha
// is an upper bound and one at or above beta a lower bound, and neither is
// clamped to the window.
TEST(SearchAgainstPlainNegamax, NarrowWindowsGiveSoundBounds) {
  Lcg rng{4242};
  int above = 0, below = 0;
  for (const Board3& b : kBoards) {
    for (int moves : {1, b.C, b.C * b.R / 2, b.C * b.R - 3}) {
      const uint8_t side = RandomPosition(b.C, b.R, b.N, moves, rng);
      const int d = std::min(b.Deepest, 4);
      uint16_t ignored = 0;
      const int16_t exact = Plain(d, side, ignored);
      for (int w = 0; w < 12; ++w) {
        int16_t alpha, beta;
        if (w < 4) {  // windows close around the true value
          alpha = static_cast<int16_t>(std::max(-32767, exact - 3 + w));
          beta = static_cast<int16_t>(std::min(32767, alpha + 1));
        } else {
          const int lo = rng.Next(60000) - 30000, width = 1 + rng.Next(5000);
          alpha = static_cast<int16_t>(lo);
          beta = static_cast<int16_t>(std::min(32767, lo + width));
        }
        int16_t score = 0;
        uint16_t column = 0;
        Search(static_cast<uint8_t>(d), alpha, beta, score, column, side);
        if (score <= alpha) {
          ASSERT_LE(exact, score) << "alpha " << alpha << " beta " << beta;
        } else if (score >= beta) {
          ASSERT_GE(exact, score) << "alpha " << alpha << " beta " << beta;
        } else {
          ASSERT_EQ(exact, score) << "alpha " << alpha << " beta " << beta;
        }
        if (score > beta) ++above;
        if (score < alpha) ++below;
      }
    }
  }
  // Fail-soft values beyond the window, on either side, do turn up.
  EXPECT_GT(above, 0);
  EXPECT_GT(below, 0);
}

TEST(SearchAgainstPlainNegamax, WinBeyondTheWindowIsReportedInFull) {
  PlayPosition(7, 6, 4, 0, {2, 7, 3, 7, 4, 6});  // column 1 wins at once
  int16_t score = 0;
  uint16_t column = 0;
  Search(3, -100, 100, score, column, 0);
  EXPECT_EQ(score, MoveWinBase + 30);
  EXPECT_EQ(column, 1);
}

// The window has to prune: on positions without early wins the search makes
// far fewer calls than the full tree has nodes.
TEST(SearchAgainstPlainNegamax, PruningSkipsMostOfTheTree) {
  const std::array<int, 4> cases[] = {{7, 6, 4, 4}, {7, 6, 4, 5}, {10, 10, 3, 3}, {6, 6, 5, 4}};
  for (const auto& [c, r, n, d] : cases) {
    StartGame(c, r, n);
    uint16_t ignored = 0;
    PlainNodes = 0;
    Plain(d, 0, ignored);
    int16_t score = 0;
    uint16_t column = 0;
    SearchNodes = 0;
    Search(static_cast<uint8_t>(d), LossScore, WinScore, score, column, 0);
    EXPECT_LT(SearchNodes * 2, PlainNodes) << c << "x" << r << " depth " << d << ": "
                                           << SearchNodes << " of " << PlainNodes;
  }
}
