#include <algorithm>

#include "ai/search.h"
#include "ai/search_walk.h"
#include "ai/work_position.h"

// Exact for whatever the tables hold: every change a drop makes to a line
// score is carried into the running sums and completed-line counts as the
// plain score rule has it, including scores above 1000 and lines that were
// already complete.
namespace {

// What a new piece of side changes in the sums and the counts: its own score
// of each line doubles, the other side's drops by 1000.
struct DropEffect {
  int32_t Gain;       // own positive sum rises by this ...
  int32_t Loss;       // ... the other's falls by this
  int32_t OwnLines;   // change in completed lines of side
  int32_t OtherLines; // and of the other side
};

inline DropEffect EffectOf(const WorkCell& cell, uint8_t side) {
  const uint8_t other = static_cast<uint8_t>(1 - side);
  const int32_t full = WorkFull;
  DropEffect effect{0, 0, 0, 0};
  for (int e = 0; e < cell.Count; ++e) {
    const int32_t* score = WorkScore[cell.Lines[e]];
    const int32_t x = score[side], y = score[other];
    effect.Gain += std::max(x, 0);             // positive part of 2x minus that of x
    effect.Loss += std::clamp(y, 0, 1000);     // positive part of y minus that of y - 1000
    effect.OwnLines += (2 * x == full) - (x == full);
    effect.OtherLines += (y - 1000 == full) - (y == full);
  }
  return effect;
}

struct Totals {
  int32_t Positive[2];
  int32_t Complete[2];
};

inline Totals SaveTotals() {
  return {{WorkPositive[0], WorkPositive[1]}, {WorkComplete[0], WorkComplete[1]}};
}

inline void RestoreTotals(const Totals& t) {
  WorkPositive[0] = t.Positive[0];
  WorkPositive[1] = t.Positive[1];
  WorkComplete[0] = t.Complete[0];
  WorkComplete[1] = t.Complete[1];
}

inline void PlayOn(const WorkCell& cell, uint8_t side) {
  const uint8_t other = static_cast<uint8_t>(1 - side);
  const DropEffect effect = EffectOf(cell, side);
  for (int e = 0; e < cell.Count; ++e) {
    int32_t* score = WorkScore[cell.Lines[e]];
    score[side] *= 2;
    score[other] -= 1000;
  }
  WorkPositive[side] += effect.Gain;
  WorkPositive[other] -= effect.Loss;
  WorkComplete[side] += effect.OwnLines;
  WorkComplete[other] += effect.OtherLines;
}

inline void TakeOff(const WorkCell& cell, uint8_t side, const Totals& before) {
  const uint8_t other = static_cast<uint8_t>(1 - side);
  for (int e = 0; e < cell.Count; ++e) {
    int32_t* score = WorkScore[cell.Lines[e]];
    score[side] /= 2;
    score[other] += 1000;
  }
  RestoreTotals(before);
}

// A node with one ply to go. Its replies are horizon positions in which
// neither side owns a line (a drop that completes one ends this node first),
// so each is worth the difference of the positive sums alone.
template <bool Root>
int16_t Frontier(int16_t beta, uint8_t side, uint16_t& column) {
  ++SearchNodes;
  const uint8_t other = static_cast<uint8_t>(1 - side);
  int16_t best = LossScore;
  uint16_t candidate = 0;
  if constexpr (Root) candidate = HighestOpenColumn(WorkHeight);
  const int32_t lead = WorkPositive[side] - WorkPositive[other];
  for (int16_t j = 1; j <= WalkColumns; ++j) {
    if (best >= beta) break;
    const int16_t height = WorkHeight[j];
    if (height >= WalkRows) continue;
    const DropEffect effect = EffectOf(WorkCells[j][height + 1], side);
    if (WorkComplete[side] + effect.OwnLines > 0) {
      if constexpr (Root) column = static_cast<uint16_t>(j);
      return WinAt(1);
    }
    if (WorkComplete[other] + effect.OtherLines > 0) StopOnOwnedLine();
    ++SearchNodes;
    // The reply scores -(lead + gain + loss) for the other side; negated back.
    const int16_t v = static_cast<int16_t>(lead + effect.Gain + effect.Loss);
    // Strictly greater: among equal columns the lowest one stays.
    if (v > best) {
      best = v;
      if constexpr (Root) candidate = static_cast<uint16_t>(j);
    }
  }
  if constexpr (Root) column = candidate;
  return best;
}

// A node with two or more plies to go.
template <bool Root>
int16_t Interior(uint8_t depth, int16_t alpha, int16_t beta, uint8_t side, uint16_t& column) {
  ++SearchNodes;
  const uint8_t other = static_cast<uint8_t>(1 - side);
  int16_t best = LossScore;
  uint16_t candidate = 0;
  if constexpr (Root) candidate = HighestOpenColumn(WorkHeight);
  for (int16_t j = 1; j <= WalkColumns; ++j) {
    // Once the node holds beta, every later column is passed over.
    if (best >= beta) break;
    const int16_t height = WorkHeight[j];
    if (height >= WalkRows) continue;
    const WorkCell& cell = WorkCells[j][height + 1];
    const Totals before = SaveTotals();
    PlayOn(cell, side);
    WorkHeight[j] = static_cast<int16_t>(height + 1);
    if (WorkComplete[side] > 0) {
      TakeOff(cell, side, before);
      WorkHeight[j] = height;
      if constexpr (Root) column = static_cast<uint16_t>(j);
      return WinAt(depth);
    }
    if (WorkComplete[other] > 0) StopOnOwnedLine();
    if (best > alpha) alpha = best;
    uint16_t ignored = 0;
    const int16_t child =
        depth == 2 ? Frontier<false>(static_cast<int16_t>(-alpha), other, ignored)
                   : Interior<false>(static_cast<uint8_t>(depth - 1), static_cast<int16_t>(-beta),
                                     static_cast<int16_t>(-alpha), other, ignored);
    TakeOff(cell, side, before);
    WorkHeight[j] = height;
    const int16_t v = static_cast<int16_t>(-child);
    if (v > best) {
      best = v;
      if constexpr (Root) candidate = static_cast<uint16_t>(j);
    }
  }
  if constexpr (Root) column = candidate;
  return best;
}

}  // namespace

int16_t GeneralWalk(uint8_t depth, int16_t alpha, int16_t beta, uint8_t side, uint16_t& column) {
  return depth == 1 ? Frontier<true>(beta, side, column)
                    : Interior<true>(depth, alpha, beta, side, column);
}
