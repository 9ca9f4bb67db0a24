// The game's search against the literal one on many generated positions:
// same column, same score and the same number of calls, with the live tables
// left exactly as found by both. The search's lane walk is run on its own as
// well, and its working copy must be back at the position it was loaded from.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "ai/lane_position.h"
#include "ai/lane_walk.h"
#include "ai/literal_search.h"
#include "ai/search.h"
#include "engine/settings.h"
#include "position_helpers.h"

#ifndef EQUIVALENCE_POSITIONS
#define EQUIVALENCE_POSITIONS 4000
#endif

namespace {

struct Generated {
  int C, R, N;
  std::vector<int> Moves;  // side 0 first
  uint8_t Side;            // to move, either side whatever the piece count
  uint8_t Depth;
  int16_t Alpha, Beta;
};

std::string Describe(const Generated& g) {
  std::ostringstream out;
  out << g.C << "x" << g.R << " n=" << g.N << " side " << int(g.Side) << " depth "
      << int(g.Depth) << " window " << g.Alpha << ".." << g.Beta << " moves";
  for (int m : g.Moves) out << ' ' << m;
  return out.str();
}

// Plays up to `moves` random drops without completing a line and without
// filling the board, remembering the columns.
void PlayRandom(Generated& g, int moves, Lcg& rng) {
  StartGame(g.C, g.R, g.N);
  uint8_t side = 0;
  for (int played = 0; played < moves && played < g.C * g.R - 1; ++played) {
    bool placed = false;
    for (int attempt = 0; attempt < 4 * g.C && !placed; ++attempt) {
      const int16_t col = static_cast<int16_t>(1 + rng.Next(g.C));
      if (!DropPiece(Board, LineScore, side, col)) continue;
      if (HasWon(LineScore, side)) {
        TakeBack(Board, LineScore, side, col);
        continue;
      }
      g.Moves.push_back(col);
      placed = true;
    }
    if (!placed) break;
    side = static_cast<uint8_t>(1 - side);
  }
}

// Deep searches on the largest boards cost the literal search the most, so
// the depth is drawn with a cap that shrinks as the board grows; every
// setting still meets depths 1 to 6 over the run.
uint8_t DrawDepth(int c, int r, Lcg& rng) {
  const int cells = c * r;
  const int deepest = cells <= 30 ? 6 : 5;
  if (rng.Next(8) == 0) return 6;  // now and then the full depth anywhere
  return static_cast<uint8_t>(1 + rng.Next(deepest));
}

struct Outcome {
  int16_t Score;
  uint16_t Column;
  uint64_t Nodes;
};

std::ostream& operator<<(std::ostream& os, const Outcome& o) {
  return os << "column " << o.Column << " score " << o.Score << " nodes " << o.Nodes;
}

bool operator==(const Outcome& a, const Outcome& b) {
  return a.Score == b.Score && a.Column == b.Column && a.Nodes == b.Nodes;
}

// The lane walk's working copy, to show that every piece played on it during
// a search has been taken off again.
struct LaneCopy {
  uint16_t Double[2][LaneSideSize], Gain[2][LaneSideSize];
  int32_t Lead;
  int16_t Height[11];
};

LaneCopy CopyLanes() {
  LaneCopy w;
  std::memcpy(w.Double, LaneDouble, sizeof w.Double);
  std::memcpy(w.Gain, LaneGain, sizeof w.Gain);
  w.Lead = LaneLead;
  std::memcpy(w.Height, LaneHeight, sizeof w.Height);
  return w;
}

bool SameLanes(const LaneCopy& a, const LaneCopy& b) {
  for (int col = 1; col <= Settings.Columns; ++col) {
    if (a.Height[col] != b.Height[col]) return false;
  }
  return a.Lead == b.Lead && std::memcmp(a.Double, b.Double, sizeof a.Double) == 0 &&
         std::memcmp(a.Gain, b.Gain, sizeof a.Gain) == 0;
}

int LanePositions = 0;  // positions the lane walk took part in

// Runs the literal search, Search itself and its lane walk on the live
// position and compares them all; each must leave its tables as found.
void Compare(const Generated& g) {
  const LivePosition before = TakeCopy();
  Outcome literal{0, 0, 0};
  SearchNodes = 0;
  LiteralSearch(g.Depth, g.Alpha, g.Beta, literal.Score, literal.Column, g.Side);
  literal.Nodes = SearchNodes;
  ASSERT_TRUE(Unchanged(before)) << "literal search: " << Describe(g);

  Outcome fast{0, 0, 0};
  SearchNodes = 0;
  Search(g.Depth, g.Alpha, g.Beta, fast.Score, fast.Column, g.Side);
  fast.Nodes = SearchNodes;
  ASSERT_TRUE(Unchanged(before)) << Describe(g);
  ASSERT_EQ(fast, literal) << Describe(g);
  if (g.Depth == 0) return;  // no plies: the lane walk takes no part

  WalkColumns = Settings.Columns;
  WalkRows = Settings.Rows;
  if (!LoadLanePosition()) return;
  ++LanePositions;
  const LaneCopy lanes = CopyLanes();
  Outcome lane{0, 0, 0};
  SearchNodes = 0;
  lane.Score = LaneWalk(g.Depth, g.Alpha, g.Beta, g.Side, lane.Column);
  lane.Nodes = SearchNodes;
  ASSERT_EQ(lane, literal) << "lane walk: " << Describe(g);
  ASSERT_TRUE(SameLanes(lanes, CopyLanes())) << "lane walk's copy: " << Describe(g);
}

}  // namespace

TEST(SearchEquivalence, SameAnswersAndCallsAsTheLiteralSearch) {
  const auto settings = AllSettings();
  Lcg rng{20240611};
  int windows = 0, nearEnd = 0, wins = 0;
  LanePositions = 0;
  for (int i = 0; i < EQUIVALENCE_POSITIONS; ++i) {
    const auto& [c, r, n] = settings[static_cast<size_t>(i) % settings.size()];
    Generated g{c, r, n, {}, 0, 0, LossScore, WinScore};
    // Fill levels from the empty board to the last free cell; a quarter of
    // the positions are within a few cells of a full board.
    const int cells = c * r;
    const int moves = rng.Next(4) == 0 ? cells - 1 - rng.Next(std::min(cells - 1, 6))
                                       : rng.Next(cells);
    PlayRandom(g, moves, rng);
    g.Side = static_cast<uint8_t>(rng.Next(2));
    g.Depth = DrawDepth(c, r, rng);
    // Most searches use the game's full window; the rest a random one, so
    // that fail-soft results and early cut-offs at the root are compared too.
    if (rng.Next(4) == 0) {
      const int lo = rng.Next(65534) - 32767;
      g.Alpha = static_cast<int16_t>(lo);
      g.Beta = static_cast<int16_t>(std::min(32767, lo + 1 + rng.Next(3000)));
      ++windows;
    }
    if (static_cast<int>(g.Moves.size()) >= cells - 7) ++nearEnd;
    Compare(g);
    if (HasFatalFailure()) return;
    int16_t score = 0;
    uint16_t column = 0;
    Search(g.Depth, LossScore, WinScore, score, column, g.Side);
    if (score > 32667 || score < -32667) ++wins;
  }
  // The generated set really holds each kind of position.
  EXPECT_GT(windows, EQUIVALENCE_POSITIONS / 8);
  EXPECT_GT(nearEnd, EQUIVALENCE_POSITIONS / 8);
  EXPECT_GT(wins, EQUIVALENCE_POSITIONS / 20);
  // Every position of a game is one the lane walk takes.
  EXPECT_EQ(LanePositions, EQUIVALENCE_POSITIONS);
}

// Deeper than the game goes (the analyser accepts up to 8 plies), and with no
// plies at all, on small boards.
TEST(SearchEquivalence, VeryDeepAndHorizonOnly) {
  Lcg rng{77};
  const std::array<int, 3> boards[] = {{3, 3, 3}, {4, 4, 3}, {4, 4, 4}, {5, 3, 3}, {3, 6, 3}};
  for (const auto& [c, r, n] : boards) {
    for (int k = 0; k < 6; ++k) {
      for (uint8_t depth : {0, 7, 8}) {
        Generated g{c, r, n, {}, static_cast<uint8_t>(k % 2), depth, LossScore, WinScore};
        PlayRandom(g, rng.Next(c * r), rng);
        Compare(g);
        if (HasFatalFailure()) return;
      }
    }
  }
}

// Positions no game reaches but the tables allow: the mover already owns a
// line (its first drop counts as a win), and a full board.
TEST(SearchEquivalence, PositionsOutsidePlay) {
  struct Case {
    const char* Name;
    int C, R, N;
    std::vector<int> Moves;  // side 0 first
    uint8_t Side;
  };
  const Case cases[] = {
      {"MoverOwnsARow", 5, 4, 3, {1, 1, 2, 2, 3}, 0},
      {"MoverOwnsAColumnThatIsFull", 4, 3, 3, {1, 2, 1, 2, 1}, 0},
      {"FullBoard", 3, 3, 3, {2, 1, 1, 2, 3, 3, 3, 1, 2}, 1},
  };
  for (const Case& k : cases) {
    for (uint8_t depth = 1; depth <= 5; ++depth) {
      Generated g{k.C, k.R, k.N, k.Moves, k.Side, depth, LossScore, WinScore};
      StartGame(k.C, k.R, k.N);
      uint8_t side = 0;
      for (int col : k.Moves) {
        ASSERT_TRUE(DropPiece(Board, LineScore, side, static_cast<int16_t>(col))) << k.Name;
        side = static_cast<uint8_t>(1 - side);
      }
      Compare(g);
      if (HasFatalFailure()) return;
    }
  }
}

// Whether a score that only ever doubles or loses 1000, at most n times, can
// come to equal FullScore by losing 1000: in the literal search that is the
// stop for a line the other side owns, which ends the program.
bool CanReachFullByLoss(int64_t value, int steps, int64_t full) {
  if (steps == 0) return false;
  if (value - 1000 == full) return true;
  return CanReachFullByLoss(value * 2, steps - 1, full) ||
         CanReachFullByLoss(value - 1000, steps - 1, full);
}

// Line scores no game produces (above 1000, not powers of two, odd negative
// values), written straight into the table of a generated position. The lane
// walk refuses them, and Search must still give the literal answers.
TEST(SearchEquivalence, ScoresOutsidePlayTakeTheLiteralSearch) {
  const auto settings = AllSettings();
  Lcg rng{555};
  int refused = 0;
  for (int i = 0; i < 300; ++i) {
    const auto& [c, r, n] = settings[static_cast<size_t>(i * 7) % settings.size()];
    Generated g{c, r, n, {}, static_cast<uint8_t>(rng.Next(2)), 0, LossScore, WinScore};
    PlayRandom(g, rng.Next(c * r), rng);
    g.Depth = static_cast<uint8_t>(1 + rng.Next(c * r > 30 ? 4 : 5));
    const int64_t full = PowerOfTwo(static_cast<int16_t>(n));
    for (int k = 0; k < 1 + rng.Next(6); ++k) {
      const int line = 1 + rng.Next(LineCount);
      const int side = rng.Next(2);
      int32_t value = 0;
      if (side == g.Side && rng.Next(3) == 0) {
        // A line the mover owns whatever its cells hold: a drop into it
        // leaves it no longer complete (the score doubles past FullScore).
        value = static_cast<int32_t>(full);
      } else {
        do {
          value = rng.Next(3) == 0 ? -1 - rng.Next(70000) : 3 + rng.Next(5000);
        } while (value == full || CanReachFullByLoss(value, n, full));
      }
      LineScore[side][line] = value;
    }
    if (!LoadLanePosition()) ++refused;
    Compare(g);
    if (HasFatalFailure()) return;
  }
  EXPECT_GT(refused, 250);
}
