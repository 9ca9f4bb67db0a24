#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/search.h"
#include "engine/settings.h"
#include "position_helpers.h"

namespace {

struct Result {
  int16_t Score;
  uint16_t Column;
};

Result RunSearch(uint8_t depth, uint8_t side, int16_t alpha = LossScore,
                 int16_t beta = WinScore) {
  Result r{0, 0};
  Search(depth, alpha, beta, r.Score, r.Column, side);
  return r;
}

int16_t WinIn(int plies) { return static_cast<int16_t>(MoveWinBase + 10 * plies); }

}  // namespace

struct ExampleCase {
  std::string Name;
  int C, R, N;
  uint8_t First;
  std::vector<int> Moves;
  uint8_t Depth;
  uint16_t Column;
  int16_t Score;
};

void PrintTo(const ExampleCase& k, std::ostream* os) { *os << k.Name; }

class SearchExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(SearchExample, ChoosesColumnAndScore) {
  const ExampleCase& k = GetParam();
  const uint8_t side = PlayPosition(k.C, k.R, k.N, k.First, k.Moves);
  const LivePosition before = TakeCopy();
  const Result r = RunSearch(k.Depth, side);
  EXPECT_EQ(r.Column, k.Column);
  EXPECT_EQ(r.Score, k.Score);
  EXPECT_TRUE(Unchanged(before));
}

std::vector<ExampleCase> Examples() {
  std::vector<ExampleCase> all;
  const std::string depth = "Depth";
  for (uint8_t d = 1; d <= 6; ++d) {
    const std::string tag = depth + std::to_string(d);
    // 3 x 3: column 1 leads to a full board two plies on (+32767 while plies
    // remain); that meets beta and passes over column 3, which would win now.
    const std::vector<int> fillFirst = {2, 1, 1, 3, 2, 2};
    if (d >= 4) all.push_back({"FillingBeatsWinning" + tag, 3, 3, 3, 1, fillFirst, d, 1, 32767});
    // The same position at depth 3: the full board is reached at the horizon
    // and evaluated there, so the win in column 3 is found.
    if (d <= 3) all.push_back({"WinWhenFillIsAtHorizon" + tag, 3, 3, 3, 1, fillFirst, d, 3,
                               WinIn(d)});

    // Two empty top cells in columns 1 and 2 and no line left to make: from
    // depth 3 both columns lose (the reply fills the board), and the default,
    // the highest column with room, is reported.
    const std::vector<int> twoLeft = {2, 1, 1, 2, 3, 3, 3};
    if (d >= 3) all.push_back({"TwoLastCells" + tag, 3, 3, 3, 0, twoLeft, d, 2, LossScore});
    else all.push_back({"TwoLastCells" + tag, 3, 3, 3, 0, twoLeft, d, 1, 0});

    // Only column 2 has room; the reply there completes the top row.
    const std::vector<int> oneLeft = {1, 1, 1, 3, 3, 2, 3};
    all.push_back({"SingleOpenColumn" + tag, 3, 3, 3, 0, oneLeft, d, 2,
                   static_cast<int16_t>(d == 1 ? 0 : -WinIn(d - 1))});

    // Side 0 holds (3,1), (4,1): column 2 makes two threats at once, a win on
    // the third ply. The nearest win counts most.
    const std::vector<int> openTwo = {3, 7, 4, 7};
    if (d >= 3) all.push_back({"WinOnThirdPly" + tag, 7, 6, 4, 0, openTwo, d, 2, WinIn(d - 2)});
    // One ply later the defender loses whatever it does: all columns are equal
    // and the lowest one is kept.
    std::vector<int> defend = openTwo;
    defend.push_back(2);
    if (d >= 2) all.push_back({"LossOnSecondPly" + tag, 7, 6, 4, 0, defend, d, 1,
                               static_cast<int16_t>(-WinIn(d - 1))});

    // Two columns complete a line now (1 and 5 around (2..4,1)): the lowest wins.
    all.push_back({"LowestWinningColumn" + tag, 7, 6, 4, 0, {2, 7, 3, 7, 4, 6}, d, 1, WinIn(d)});
  }
  // Depth 1 on the empty default board: the centre cell lies on the most lines.
  all.push_back({"CentreOnEmptyBoard", 7, 6, 4, 0, {}, 1, 4, 14});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Positions, SearchExample, ::testing::ValuesIn(Examples()),
                         [](const auto& info) { return info.param.Name; });

TEST(Search, WinningMoveEndsTheNodeAtOnce) {
  // Column 1 wins at once: no other column is tried, so the root is the only call.
  PlayPosition(7, 6, 4, 0, {1, 7, 1, 7, 1, 6});
  for (uint8_t d = 1; d <= 6; ++d) {
    SearchNodes = 0;
    const Result r = RunSearch(d, 0);
    EXPECT_EQ(r.Column, 1);
    EXPECT_EQ(r.Score, WinIn(d));
    EXPECT_EQ(SearchNodes, 1u);
  }
}

TEST(Search, NoRoomAnywhereIsALoss) {
  // A full board searched with plies to go: nothing to try, -32767.
  PlayPosition(3, 3, 3, 0, {2, 1, 1, 2, 3, 3, 3, 1, 2});
  for (uint8_t d = 1; d <= 3; ++d) EXPECT_EQ(RunSearch(d, 1).Score, LossScore);
  EXPECT_EQ(RunSearch(0, 1).Score, 0);  // at the horizon it is just evaluated
}

TEST(Search, SameQuestionSameAnswer) {
  Lcg rng{99};
  for (int i = 0; i < 6; ++i) {
    const uint8_t side = RandomPosition(7, 6, 4, 8 + i, rng);
    SearchNodes = 0;
    const Result first = RunSearch(5, side);
    const uint64_t nodes = SearchNodes;
    SearchNodes = 0;
    const Result second = RunSearch(5, side);
    EXPECT_EQ(first.Column, second.Column);
    EXPECT_EQ(first.Score, second.Score);
    EXPECT_EQ(nodes, SearchNodes);
  }
}

// Every depth on boards of every run length, from generated positions that
// include ones with a win at hand: board and scores come back exactly.
TEST(Search, LeavesBoardAndScoresExactlyAsFound) {
  const std::array<int, 4> boards[] = {// c, r, n, deepest depth
                                       {3, 3, 3, 6}, {5, 4, 3, 6},  {7, 6, 4, 6},
                                       {4, 6, 4, 6}, {6, 6, 5, 6},  {6, 7, 6, 6},
                                       {7, 7, 7, 6}, {10, 10, 3, 3}, {10, 10, 7, 4}};
  Lcg rng{2024};
  for (const auto& [c, r, n, deepest] : boards) {
    for (int moves : {0, c, (c * r) / 2, c * r - 3}) {
      const uint8_t side = RandomPosition(c, r, n, moves, rng);
      for (uint8_t d = 0; d <= deepest; ++d) {
        const LivePosition before = TakeCopy();
        RunSearch(d, side);
        ASSERT_TRUE(Unchanged(before))
            << c << "x" << r << " n=" << n << " moves " << moves << " depth " << int(d);
      }
    }
  }
}

TEST(Search, ColumnOutputIsAColumnWithRoom) {
  Lcg rng{7};
  for (int i = 0; i < 20; ++i) {
    const uint8_t side = RandomPosition(5, 5, 3, i, rng);
    const Result r = RunSearch(4, side);
    ASSERT_GE(r.Column, 1);
    ASSERT_LE(r.Column, 5);
    EXPECT_EQ(Board[r.Column][Settings.Rows], Empty) << "position " << i;
  }
}

// What the help tells the player: level 1 looks 4 moves ahead, level 2 five
// and level 3 six. Here the computer, to move, can force a run with its third
// move from now, the fifth ply: level 1 does not see it and plays column 5 on
// the evaluation; level 2 sees the win in column 2 five plies ahead (32667 +
// 10 x 1 ply still to go at the winning move), level 3 one ply earlier from
// its horizon (32667 + 10 x 2).
TEST(Levels, EachLooksAsManyMovesAheadAsTheHelpSays) {
  const std::vector<int> moves = {6, 5, 6, 1, 7, 3, 3, 5, 6, 6, 3};
  const struct {
    int16_t Level;
    uint16_t Column;
    int16_t Score;
  } cases[] = {{1, 5, -8}, {2, 2, 32677}, {3, 2, 32687}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Level);
    const uint8_t side = PlayPosition(7, 6, 4, 0, moves);
    ASSERT_EQ(side, 1);
    const Result r = RunSearch(DepthForLevel(k.Level), side);
    EXPECT_EQ(r.Column, k.Column);
    EXPECT_EQ(r.Score, k.Score);
  }
}
