#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "ai/lane_walk.h"

#include "ai/lane_position.h"
#include "ai/search_score.h"
#include "engine/board.h"

// In an ordinary position a side's score of a line is either a power of two
// below FullScore or not positive at all, and it stays so at every node the
// search reaches: a piece doubles the dropping side's scores (a doubling that
// reaches FullScore is a win and ends the node) and sends the other side's
// below zero. So the lane copy holds the positive parts alone. A piece of
// side s in a line doubles s's part and clears the other's; what it adds to
// s's lead (s's sum of positive scores minus the other's) is the sum of both
// parts, which is the line's gain for s, and it completes the line exactly
// when the gain carries the win flag. The other side can never come to own a
// line here, so the stop for that is not needed.
//
// A node with two plies to go does not play its move on the slots at all:
// its child, the node with one ply to go, reads the slots as they stand and
// corrects the lanes that hold the pending move's lines on the fly. Reading
// slots that were written just before, at an offset that does not match the
// write, stalls the processor until the write has gone through; this way the
// innermost loads never meet a fresh write.
int16_t WalkColumns, WalkRows;

namespace {

// The root's default column, kept when no column scores above LossScore: the
// highest one with room, 0 when none has any.
uint16_t HighestOpenColumn() {
  uint16_t candidate = 0;
  for (int16_t j = 1; j <= WalkColumns; ++j) {
    if (LaneHeight[j] < WalkRows) candidate = static_cast<uint16_t>(j);
  }
  return candidate;
}

inline Lanes Load(const uint16_t* slot) {
  Lanes v;
  std::memcpy(&v, slot, sizeof v);
  return v;
}

inline void Store(uint16_t* slot, Lanes v) { std::memcpy(slot, &v, sizeof v); }

// The sum of lanes 0..WinLength-1 of a window, its lines through the cell.
// No lane total reaches 32768 (a lane adds up four lines' gains, each below
// 128 plus the win flag), so the processor's multiply-add of signed 16-bit
// pairs, by one in those lanes and zero in the rest, picks and pairs them in
// a single step.
inline int32_t SumOwnLanes(Lanes v) {
#if defined(__SSE2__)
  using Pairs = int32_t __attribute__((vector_size(16)));
  Pairs p = reinterpret_cast<Pairs>(
      _mm_madd_epi16(reinterpret_cast<__m128i>(v), reinterpret_cast<__m128i>(LaneOne)));
  p += __builtin_shufflevector(p, p, 2, 3, 0, 1);
  p += __builtin_shufflevector(p, p, 1, 0, 3, 2);
  return p[0];
#else
  v &= LaneMask;
  v += __builtin_shufflevector(v, v, 4, 5, 6, 7, 0, 1, 2, 3);
  v += __builtin_shufflevector(v, v, 2, 3, 0, 1, 2, 3, 0, 1);
  return static_cast<int32_t>(static_cast<uint16_t>(v[0] + v[1]));
#endif
}

inline Lanes WindowGains(const uint16_t* gain, const uint16_t* window) {
  return Load(gain + window[0]) + Load(gain + window[1]) + Load(gain + window[2]) +
         Load(gain + window[3]);
}

// What a piece in the cell adds to the lead of the side whose gains these
// are, plus LaneWinFlag for each line it completes.
inline int32_t DropEffect(const uint16_t* gain, const uint16_t* window) {
  return SumOwnLanes(WindowGains(gain, window));
}

// Cells are coded as 32 x column + row, so that the difference of two codes
// tells how one cell lies from the other (rows differ by at most 9).
constexpr int CellCode(int column, int row) { return 32 * column + row; }

// How a frontier cell lies from the pending cell, by the difference of their
// codes: the direction of the lines the two cells share, and the LaneOverlap
// entry of the frontier cell's window in that direction. A cell shares lines
// with the pending cell in one direction at most: the vertical one in the
// same column, otherwise the one its offset lies on. In every direction the
// windows of two cells on a common key lie as many slots apart as the cells'
// columns (rows for vertical lines); a cell on no common key gets the empty
// entry. A table lookup here replaces a chain of compares whose outcome the
// processor cannot foresee.
struct Alignment {
  uint16_t Direction, Entry;  // 16 bits each: used as indexes without widening
};

constexpr int AlignCentre = CellCode(9, 9);

constexpr std::array<Alignment, 2 * AlignCentre + 1> MakeAlignTable() {
  std::array<Alignment, 2 * AlignCentre + 1> table{};
  auto entry = [](int apart) {
    return static_cast<uint16_t>(apart >= -8 && apart <= 8 ? 8 - apart : 16);
  };
  for (int dc = -9; dc <= 9; ++dc) {
    for (int dr = -9; dr <= 9; ++dr) {
      Alignment a{Horizontal, 16};
      if (dc == 0) a = {Vertical, entry(dr)};
      else if (dr == 0) a = {Horizontal, entry(dc)};
      else if (dr == dc) a = {Rising, entry(dc)};
      else if (dr == -dc) a = {Falling, entry(dc)};
      table[static_cast<size_t>(CellCode(dc, dr) + AlignCentre)] = a;
    }
  }
  return table;
}

constexpr std::array<Alignment, 2 * AlignCentre + 1> AlignTable = MakeAlignTable();

// Takes a column's value v into the node's best. Strictly greater: among
// equal columns the lowest one stays. Below the root only the value counts,
// and a plain maximum needs no branch: whether a reply improves its node is a
// coin toss to the processor.
template <bool Root>
inline void TakeBest(int16_t v, int column, int16_t& best, uint16_t& candidate) {
  if constexpr (Root) {
    if (v > best) {
      best = v;
      candidate = static_cast<uint16_t>(column);
    }
  } else {
    best = std::max(best, v);
  }
}

// A node with one ply to go: each reply is a horizon position in which
// neither side owns a line, worth the difference of the positive sums alone,
// so it is evaluated without being played. Below the root the move that led
// here, by the other side in the cell coded `pendingCell`, is still pending
// (see above); `lead` includes it. On that move's lines this side's part is
// gone and the other's has doubled, so the gain there is just the other
// side's doubled part: the lanes that hold them are corrected on the fly.
template <bool Root>
[[gnu::always_inline]] inline int16_t Frontier(int16_t beta, uint8_t side, int32_t lead,
                                               int pendingCell, uint16_t& column) {
  const uint16_t* gain = LaneGain[side];
  const uint16_t* opponentDouble = LaneDouble[1 - side];
  const int columns = WalkColumns, rows = WalkRows;
  // Counted here and added once: the global counter would be written back
  // at every reply.
  uint64_t nodes = 1;
  int16_t best = LossScore;
  uint16_t candidate = 0;
  if constexpr (Root) candidate = HighestOpenColumn();
  // Once the node holds beta, every later column is passed over.
  if (best >= beta) {
    SearchNodes += nodes;
    if constexpr (Root) column = candidate;
    return best;
  }
  // Column j's windows and its alignment entries, stepped along with j
  // rather than computed from it for every reply.
  const uint16_t(*cells)[4] = LaneWindow[0];
  int alignAt = AlignCentre - pendingCell;  // entry of (column j, row 0)
  for (int j = 1; j <= columns; ++j) {
    cells += std::size(LaneWindow[0]);
    alignAt += CellCode(1, 0);
    const int row = LaneHeight[j] + 1;
    if (row > rows) continue;
    const uint16_t* window = cells[row];
    Lanes total = WindowGains(gain, window);
    if constexpr (!Root) {
      const Alignment a = AlignTable[static_cast<size_t>(alignAt + row)];
      const uint16_t slot = window[a.Direction];
      total += LaneOverlap[a.Entry] & (Load(opponentDouble + slot) - Load(gain + slot));
    }
    const int32_t effect = SumOwnLanes(total);
    if (effect >= LaneWinFlag) {
      SearchNodes += nodes;
      if constexpr (Root) column = static_cast<uint16_t>(j);
      return WinAt(1);
    }
    ++nodes;
    // The reply scores -(lead + effect) for the other side; negated back.
    const int16_t v = static_cast<int16_t>(lead + effect);
    TakeBest<Root>(v, j, best, candidate);
    if (best >= beta) break;
  }
  SearchNodes += nodes;
  if constexpr (Root) column = candidate;
  return best;
}

// The slots of a cell's four windows for both sides, as they were before a
// piece was played there.
struct SavedWindows {
  Lanes Double[2][4], Gain[2][4];
};

// Plays a piece of side into the cell: on its lines side's doubled part
// doubles again and the other's clears; side's gain becomes its new part
// (plus the flag if one more piece completes the line) and the other's gain
// is side's new part alone.
inline void PlayOnLanes(uint8_t side, const uint16_t* window, SavedWindows& saved) {
  const uint8_t other = static_cast<uint8_t>(1 - side);
  for (int d = 0; d < 4; ++d) {
    const uint16_t slot = window[d];
    for (int s = 0; s <= 1; ++s) {
      saved.Double[s][d] = Load(LaneDouble[s] + slot);
      saved.Gain[s][d] = Load(LaneGain[s] + slot);
    }
    const Lanes part = saved.Double[side][d];  // twice the old part: the new part
    const Lanes doubled = part + part;
    const Lanes flag = reinterpret_cast<Lanes>(doubled == LaneFull) & LaneWinFlag;
    const Lanes keep = ~LaneMask;
    Store(LaneDouble[side] + slot, (saved.Double[side][d] & keep) | (doubled & LaneMask));
    Store(LaneDouble[other] + slot, saved.Double[other][d] & keep);
    Store(LaneGain[side] + slot, (saved.Gain[side][d] & keep) | ((part + flag) & LaneMask));
    Store(LaneGain[other] + slot, (saved.Gain[other][d] & keep) | (part & LaneMask));
  }
}

// Taking the piece back puts the saved slots back: the exact inverse.
inline void TakeOffLanes(const uint16_t* window, const SavedWindows& saved) {
  for (int d = 0; d < 4; ++d) {
    for (int s = 0; s <= 1; ++s) {
      Store(LaneDouble[s] + window[d], saved.Double[s][d]);
      Store(LaneGain[s] + window[d], saved.Gain[s][d]);
    }
  }
}

// The loop of a node with two or more plies to go, written once for both
// kinds: over the columns in ascending order, a move that completes a line
// ends the node at once; any other move's reply is searched by `reply`, given
// the column and row of the move, the cell's windows, what the move adds to
// the mover's lead and the node's alpha so far. It returns the reply's score
// for the other side.
template <bool Root, typename Reply>
[[gnu::always_inline]] inline int16_t EachMove(uint8_t depth, int16_t alpha, int16_t beta,
                                              uint8_t side, uint16_t& column, Reply reply) {
  ++SearchNodes;
  const uint16_t* gain = LaneGain[side];
  int16_t best = LossScore;
  uint16_t candidate = 0;
  if constexpr (Root) candidate = HighestOpenColumn();
  for (int j = 1; j <= WalkColumns; ++j) {
    // Once the node holds beta, every later column is passed over.
    if (best >= beta) break;
    const int height = LaneHeight[j];
    if (height >= WalkRows) continue;
    const int row = height + 1;
    const uint16_t* window = LaneWindow[j][row];
    const int32_t effect = DropEffect(gain, window);
    if (effect >= LaneWinFlag) {
      if constexpr (Root) column = static_cast<uint16_t>(j);
      return WinAt(depth);
    }
    if (best > alpha) alpha = best;
    LaneHeight[j] = static_cast<int16_t>(row);
    const int16_t child = reply(j, row, window, effect, alpha);
    LaneHeight[j] = static_cast<int16_t>(height);
    TakeBest<Root>(static_cast<int16_t>(-child), j, best, candidate);
  }
  if constexpr (Root) column = candidate;
  return best;
}

// A node with two plies to go. Its move is not played on the slots but left
// pending for the frontier node below, which sees it from the other side: its
// lead is the negated lead after the move. The frontier node is built into
// this loop, since there are several of them for each node here and a call
// apiece costs about as much as one of their replies.
template <bool Root>
int16_t TwoToGo(int16_t alpha, int16_t beta, uint8_t side, uint16_t& column) {
  const uint8_t other = static_cast<uint8_t>(1 - side);
  const int32_t lead = side == 0 ? LaneLead : -LaneLead;
  return EachMove<Root>(2, alpha, beta, side, column,
                        [&](int j, int row, const uint16_t*, int32_t effect, int16_t a) {
                          uint16_t ignored = 0;
                          return Frontier<false>(static_cast<int16_t>(-a), other, -(lead + effect),
                                                 CellCode(j, row), ignored);
                        });
}

// A node with three or more plies to go: its move is played on the slots.
template <bool Root>
int16_t Interior(uint8_t depth, int16_t alpha, int16_t beta, uint8_t side, uint16_t& column) {
  const uint8_t other = static_cast<uint8_t>(1 - side);
  return EachMove<Root>(
      depth, alpha, beta, side, column,
      [&](int, int, const uint16_t* window, int32_t effect, int16_t a) {
        SavedWindows saved;
        PlayOnLanes(side, window, saved);
        const int32_t leadBefore = LaneLead;
        LaneLead += side == 0 ? effect : -effect;
        uint16_t ignored = 0;
        const int16_t child =
            depth == 3 ? TwoToGo<false>(static_cast<int16_t>(-beta), static_cast<int16_t>(-a),
                                        other, ignored)
                       : Interior<false>(static_cast<uint8_t>(depth - 1),
                                         static_cast<int16_t>(-beta), static_cast<int16_t>(-a),
                                         other, ignored);
        TakeOffLanes(window, saved);
        LaneLead = leadBefore;
        return child;
      });
}

}  // namespace

int16_t LaneWalk(uint8_t depth, int16_t alpha, int16_t beta, uint8_t side, uint16_t& column) {
  if (depth == 1) {
    return Frontier<true>(beta, side, side == 0 ? LaneLead : -LaneLead, 0, column);
  }
  if (depth == 2) return TwoToGo<true>(alpha, beta, side, column);
  return Interior<true>(depth, alpha, beta, side, column);
}
