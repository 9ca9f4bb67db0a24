#include <cstring>

#include "ai/lane_position.h"
#include "ai/search.h"
#include "ai/search_walk.h"

// In an ordinary position a side's score of a line is either a power of two
// below FullScore or not positive at all, and it stays so at every node the
// search reaches: a piece doubles the dropping side's scores (a doubling that
// reaches FullScore is a win and ends the node) and sends the other side's
// below zero. So the lane copy holds the positive part alone: a drop doubles
// the own slots and clears the other side's, its gain for the dropping side's
// lead is the sum of both sides' slots through the cell, and it completes a
// line exactly when an own slot holds FullScore / 2. The other side can never
// come to own a line here, so the stop for that is not needed.
//
// A node with two plies to go does not play its move on the slots at all:
// its child, the node with one ply to go, reads the slots as they stand and
// applies the move to the lanes that hold its lines on the fly. Reading slots
// that were written just before, at an offset that does not match the write,
// stalls the processor until the write has gone through; this way the
// innermost loads never meet a fresh write.
namespace {

// Added to a lane for each line a drop would complete; the gain itself stays
// below it (at most 16 lines of 64 on 10 x 10 with WinLength 7).
constexpr uint16_t WinFlag = 2048;

inline Lanes Load(const uint16_t* slot) {
  Lanes v;
  std::memcpy(&v, slot, sizeof v);
  return v;
}

inline void Store(uint16_t* slot, Lanes v) { std::memcpy(slot, &v, sizeof v); }

inline int32_t SumLanes(Lanes v) {
  v += __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  v += __builtin_shufflevector(v, v, 2, 3, 0, 1, 2, 3, 0, 1);
  return static_cast<int32_t>(static_cast<uint16_t>(v[0] + v[1]));
}

inline Lanes Gains(Lanes own, Lanes opp) {
  return own + opp + (reinterpret_cast<Lanes>(own == LaneHalf) & WinFlag);
}

// The gain of a drop by the side owning `own` into the cell, plus WinFlag
// for each line it would complete. Taken as (gain & (WinFlag - 1)) it is how
// far the dropping side's lead rises.
inline int32_t DropEffect(const uint16_t* window, const uint16_t* own, const uint16_t* opp) {
  Lanes total = Gains(Load(own + window[0]), Load(opp + window[0]));
  total += Gains(Load(own + window[1]), Load(opp + window[1]));
  total += Gains(Load(own + window[2]), Load(opp + window[2]));
  total += Gains(Load(own + window[3]), Load(opp + window[3]));
  return SumLanes(total & LaneMask);
}

// The move of the node above a frontier node, not played on the slots: the
// first slot of each of its four windows.
struct PendingMove {
  uint16_t Window[4];
};

// The lanes of a window that hold lines of the pending move's window in the
// same direction (see LaneOverlap).
inline Lanes Overlap(uint16_t pendingSlot, uint16_t slot) {
  const uint32_t entry = static_cast<uint32_t>(pendingSlot - slot + 8);
  return LaneOverlap[entry < 16 ? entry : 16];
}

// DropEffect for the side whose slots are `own`, after the pending move of
// the other side (whose slots are `opp`): on that move's lines the own slots
// are cleared and the other side's are doubled.
inline int32_t DropEffectAfter(const PendingMove& pending, const uint16_t* window,
                               const uint16_t* own, const uint16_t* opp) {
  Lanes total = {};
  for (int d = 0; d < 4; ++d) {
    const Lanes moved = Overlap(pending.Window[d], window[d]);
    const Lanes x = Load(own + window[d]) & ~moved;
    Lanes y = Load(opp + window[d]);
    y += y & moved;
    total += Gains(x, y);
  }
  return SumLanes(total & LaneMask);
}

uint16_t HighestOpenColumn() {
  uint16_t candidate = 0;
  for (int16_t j = 1; j <= WalkColumns; ++j) {
    if (LaneHeight[j] < WalkRows) candidate = static_cast<uint16_t>(j);
  }
  return candidate;
}

// A node with one ply to go: each reply is a horizon position in which
// neither side owns a line, worth the difference of the positive sums alone,
// so it is evaluated without being played. Below the root the move that led
// here is still pending (see above); `lead` includes it.
template <bool Root>
int16_t Frontier(int16_t beta, uint8_t side, int32_t lead, const PendingMove* pending,
                 uint16_t& column) {
  ++SearchNodes;
  const uint16_t* own = LaneScore[side];
  const uint16_t* opp = LaneScore[1 - side];
  int16_t best = LossScore;
  uint16_t candidate = 0;
  if constexpr (Root) candidate = HighestOpenColumn();
  for (int16_t j = 1; j <= WalkColumns; ++j) {
    if (best >= beta) break;
    const int16_t height = LaneHeight[j];
    if (height >= WalkRows) continue;
    const uint16_t* window = LaneWindow[j][height + 1];
    int32_t effect;
    if constexpr (Root) {
      effect = DropEffect(window, own, opp);
    } else {
      effect = DropEffectAfter(*pending, window, own, opp);
    }
    if (effect >= WinFlag) {
      if constexpr (Root) column = static_cast<uint16_t>(j);
      return WinAt(1);
    }
    ++SearchNodes;
    // The reply scores -(lead + effect) for the other side; negated back.
    const int16_t v = static_cast<int16_t>(lead + effect);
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
  uint16_t* own = LaneScore[side];
  uint16_t* opp = LaneScore[1 - side];
  int16_t best = LossScore;
  uint16_t candidate = 0;
  if constexpr (Root) candidate = HighestOpenColumn();
  for (int16_t j = 1; j <= WalkColumns; ++j) {
    // Once the node holds beta, every later column is passed over.
    if (best >= beta) break;
    const int16_t height = LaneHeight[j];
    if (height >= WalkRows) continue;
    const uint16_t* window = LaneWindow[j][height + 1];
    Lanes ownBefore[4], oppBefore[4];
    Lanes total = {};
    for (int d = 0; d < 4; ++d) {
      ownBefore[d] = Load(own + window[d]);
      oppBefore[d] = Load(opp + window[d]);
      total += Gains(ownBefore[d], oppBefore[d]);
    }
    const int32_t effect = SumLanes(total & LaneMask);
    if (effect >= WinFlag) {
      if constexpr (Root) column = static_cast<uint16_t>(j);
      return WinAt(depth);
    }
    if (best > alpha) alpha = best;
    const uint8_t other = static_cast<uint8_t>(1 - side);
    uint16_t ignored = 0;
    int16_t child;
    LaneHeight[j] = static_cast<int16_t>(height + 1);
    if (depth == 2) {
      // Left pending for the frontier node below, which sees it from the
      // other side: its lead is the negated lead after the move.
      const PendingMove pending{{window[0], window[1], window[2], window[3]}};
      const int32_t lead = (side == 0 ? LaneLead : -LaneLead) + effect;
      child = Frontier<false>(static_cast<int16_t>(-alpha), other, -lead, &pending, ignored);
    } else {
      // Play it: own slots through the cell double, the other side's clear.
      for (int d = 0; d < 4; ++d) {
        Store(own + window[d], ownBefore[d] + (ownBefore[d] & LaneMask));
        Store(opp + window[d], oppBefore[d] & ~LaneMask);
      }
      const int32_t leadBefore = LaneLead;
      LaneLead += side == 0 ? effect : -effect;
      child = Interior<false>(static_cast<uint8_t>(depth - 1), static_cast<int16_t>(-beta),
                              static_cast<int16_t>(-alpha), other, ignored);
      // Taking it back puts the saved slots back: the exact inverse.
      for (int d = 0; d < 4; ++d) {
        Store(own + window[d], ownBefore[d]);
        Store(opp + window[d], oppBefore[d]);
      }
      LaneLead = leadBefore;
    }
    LaneHeight[j] = height;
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

int16_t LaneWalk(uint8_t depth, int16_t alpha, int16_t beta, uint8_t side, uint16_t& column) {
  if (depth == 1) {
    return Frontier<true>(beta, side, side == 0 ? LaneLead : -LaneLead, nullptr, column);
  }
  return Interior<true>(depth, alpha, beta, side, column);
}
