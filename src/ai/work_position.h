// The search's own working copy of the position.
//
// Search loads it from Board, LineScore and CellLines when it starts and then
// plays and takes back pieces on it alone; the live tables are only read.
// Besides the line scores it keeps, per side, the sum of the positive scores
// and the number of completed lines, so that the horizon and the win tests
// cost a few instructions instead of a pass over every line.
#pragma once

#include <cstdint>

#include "engine/board.h"

struct WorkCell {
  uint8_t Count;                    // lines through the cell
  uint16_t Lines[ListCapacity];     // their numbers, no -1 tail
};

extern int32_t WorkScore[MaxLines + 1][2];  // [line][side], both sides side by side
extern int32_t WorkPositive[2];             // sum of the positive scores of a side
extern int32_t WorkComplete[2];             // lines of a side that equal FullScore
extern int32_t WorkFull;                    // FullScore of the current run length
extern int16_t WorkHeight[11];              // pieces in each column 1..10
extern WorkCell WorkCells[11][11];          // [column][row]

// Fills the working copy from the live tables and the current settings; the
// general walk (search_walk.h) plays on it.
void LoadWorkPosition();
