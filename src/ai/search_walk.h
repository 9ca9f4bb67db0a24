// The two walks of the search tree behind Search, and what they share.
//
// Both visit exactly the nodes of the plain negamax with its snapshot at
// every node, in the same order, and compute the same values; they differ in
// how a node is paid for:
// - The general walk plays on a compact copy of the line scores with running
//   sums and completed-line counts. It is exact for any table contents.
// - The lane walk holds, per side, only the positive part of each line score,
//   laid out so that the lines through a cell in one direction sit side by
//   side and a cell costs four vector loads a side. It needs an ordinary
//   position: no completed line, and every positive score a power of two
//   below FullScore, which every position of a running game is.
#pragma once

#include <cstdint>

#include "ai/search.h"

extern int16_t WalkColumns, WalkRows;

// Both sides owned a line after a drop that did not complete one: only a root
// position that already held a completed line gets here.
[[noreturn]] void StopOnOwnedLine();

// The root's default column, kept when no column scores above LossScore: the
// highest one with room, 0 when none has any. height is the walk's own count
// of pieces in each column.
inline uint16_t HighestOpenColumn(const int16_t (&height)[11]) {
  uint16_t candidate = 0;
  for (int16_t j = 1; j <= WalkColumns; ++j) {
    if (height[j] < WalkRows) candidate = static_cast<uint16_t>(j);
  }
  return candidate;
}

inline int16_t WinAt(uint8_t depth) {
  // The more plies still to go, the nearer the win and the higher its score.
  return static_cast<int16_t>(MoveWinBase + 10 * depth);
}

// Search from the position loaded by LoadWorkPosition (work_position.h) or
// LoadLanePosition (lane_position.h), with depth >= 1; the column is always
// written.
int16_t GeneralWalk(uint8_t depth, int16_t alpha, int16_t beta, uint8_t side, uint16_t& column);
int16_t LaneWalk(uint8_t depth, int16_t alpha, int16_t beta, uint8_t side, uint16_t& column);
