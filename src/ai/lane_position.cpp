#include "ai/lane_position.h"

#include <cstring>
#include <initializer_list>

#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"

uint16_t LaneDouble[2][LaneSideSize];
uint16_t LaneGain[2][LaneSideSize];
uint16_t LaneWindow[11][11][4];
int32_t LaneLead;
int16_t LaneHeight[11];
Lanes LaneMask;
Lanes LaneOne;
Lanes LaneFull;
Lanes LaneOverlap[17];

namespace {

// Positions along a key start at 6 so that windows of cells near the left or
// bottom edge (reaching WinLength - 1 places beyond it) stay inside the row.
constexpr int Shift = 6;

int Slot(LineDirection dir, int key, int position) {
  return (dir * LaneKeys + key) * LaneSpan + position + Shift;
}

// The slot of the line of direction dir with leftmost column s, lowest row t.
int LineSlot(LineDirection dir, int s, int t) {
  switch (dir) {
    case Horizontal: return Slot(dir, t, s);
    case Vertical: return Slot(dir, s, t);
    case Rising: return Slot(dir, s - t + 10, s);     // s - t is -9..9
    case Falling: return Slot(dir, s + t + 5, s);     // s + t is -4..18
  }
  return 0;
}

// The first slot of the window of the lines through (col, row): the line
// whose far end is the cell comes first.
int WindowSlot(LineDirection dir, int col, int row, int n) {
  switch (dir) {
    case Horizontal: return LineSlot(dir, col - n + 1, row);
    case Vertical: return LineSlot(dir, col, row - n + 1);
    case Rising: return LineSlot(dir, col - n + 1, row - n + 1);
    case Falling: return LineSlot(dir, col - n + 1, row);
  }
  return 0;
}

bool Ordinary(int32_t value, int32_t full) {
  return value <= 0 || (value < full && (value & (value - 1)) == 0);
}

// The board the slot layout below was made for; a search on another board
// size or run length lays the slots out afresh.
struct Geometry {
  int Columns, Rows, WinLength;
};
Geometry LaidOut = {0, 0, 0};
uint16_t SlotOfLine[MaxLines + 1];

// Clears every slot, so that runs off the board hold 0 (drops never write
// anything else there), and fills the tables that depend on the board alone.
void LayOut(int c, int r, int n) {
  std::memset(LaneDouble, 0, sizeof LaneDouble);
  std::memset(LaneGain, 0, sizeof LaneGain);
  const int a = c - n + 1, b = r - n + 1;
  auto number = [](LineDirection dir, int s, int t) {
    SlotOfLine[LineNumber(dir, s, t)] = static_cast<uint16_t>(LineSlot(dir, s, t));
  };
  for (int t = 1; t <= r; ++t)
    for (int s = 1; s <= a; ++s) number(Horizontal, s, t);
  for (int s = 1; s <= c; ++s)
    for (int t = 1; t <= b; ++t) number(Vertical, s, t);
  for (int s = 1; s <= a; ++s) {
    for (int t = 1; t <= b; ++t) {
      number(Rising, s, t);
      number(Falling, s, t);
    }
  }
  for (int col = 1; col <= c; ++col) {
    for (int row = 1; row <= r; ++row) {
      for (LineDirection dir : {Horizontal, Vertical, Rising, Falling}) {
        LaneWindow[col][row][dir] = static_cast<uint16_t>(WindowSlot(dir, col, row, n));
      }
    }
  }
  for (int lane = 0; lane < 8; ++lane) {
    LaneMask[lane] = lane < n ? 0xFFFF : 0;
    LaneOne[lane] = lane < n ? 1 : 0;
    LaneFull[lane] = static_cast<uint16_t>(PowerOfTwo(static_cast<int16_t>(n)));
    for (int entry = 0; entry <= 16; ++entry) {
      const int first = entry - 8;
      LaneOverlap[entry][lane] = lane >= first && lane < first + n ? 0xFFFF : 0;
    }
  }
  LaidOut = {c, r, n};
}

}  // namespace

bool LoadLanePosition() {
  const int c = Settings.Columns, r = Settings.Rows, n = Settings.WinLength;
  const int32_t full = PowerOfTwo(Settings.WinLength);
  int32_t sum[2] = {0, 0};
  for (int32_t line = 1; line <= LineCount; ++line) {
    for (int side = 0; side <= 1; ++side) {
      const int32_t value = LineScore[side][line];
      if (!Ordinary(value, full)) return false;
      if (value > 0) sum[side] += value;
    }
  }
  LaneLead = sum[0] - sum[1];

  if (LaidOut.Columns != c || LaidOut.Rows != r || LaidOut.WinLength != n) LayOut(c, r, n);
  for (int32_t line = 1; line <= LineCount; ++line) {
    const int32_t positive[2] = {LineScore[0][line] > 0 ? LineScore[0][line] : 0,
                                 LineScore[1][line] > 0 ? LineScore[1][line] : 0};
    const int slot = SlotOfLine[line];
    for (int side = 0; side <= 1; ++side) {
      LaneDouble[side][slot] = static_cast<uint16_t>(2 * positive[side]);
      LaneGain[side][slot] = static_cast<uint16_t>(positive[0] + positive[1] +
                                                   (2 * positive[side] == full ? LaneWinFlag : 0));
    }
  }
  for (int16_t col = 1; col <= c; ++col) LaneHeight[col] = ColumnHeight(Board, col);
  return true;
}
