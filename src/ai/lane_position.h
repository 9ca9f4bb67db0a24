// The lane walk's working copy of the position.
//
// Each side has two slots per line: LaneDouble, twice the positive part of
// its score (0 for a line that holds an opposing piece), and LaneGain, what a
// piece of that side in the line adds to its lead: the positive parts of both
// sides' scores, plus LaneWinFlag when the piece completes the line. Slots
// are grouped by direction and then by a key that is the same for all lines
// through a cell in that direction, and ordered along the key by leftmost
// column (by lowest row for vertical lines). The lines of one direction
// through a cell thus fill lanes 0..WinLength-1 of an eight-slot window that
// starts at the cell's LaneWindow entry; slots of runs that do not fit the
// board stay 0 and so count for nothing.
#pragma once

#include <cstdint>

using Lanes = uint16_t __attribute__((vector_size(16)));  // eight slots

inline constexpr int LaneKeys = 24, LaneSpan = 24;
inline constexpr int LaneSideSize = 4 * LaneKeys * LaneSpan;

// Added to a line's gain when one more piece completes it. The gains of all
// lines through a cell stay below it (at most 16 lines of 64 on 10 x 10 with
// WinLength 7), and 20 flags on top still fit 16 bits.
inline constexpr uint16_t LaneWinFlag = 2048;

extern uint16_t LaneDouble[2][LaneSideSize];  // [side][slot]
extern uint16_t LaneGain[2][LaneSideSize];    // [side][slot]
extern uint16_t LaneWindow[11][11][4];       // [column][row][direction]: first slot
extern int32_t LaneLead;     // side 0's sum of positive scores minus side 1's
extern int16_t LaneHeight[11];
extern Lanes LaneMask;       // all ones in lanes 0..WinLength-1
extern Lanes LaneOne;        // 1 in lanes 0..WinLength-1, 0 in the rest
extern Lanes LaneFull;       // FullScore in every lane: doubled, one more piece completes
// Entry d + 8, d = -8..8: all ones in lanes d..d+WinLength-1 (clipped to
// 0..7), the lanes of a window that hold the lines of a window of the same
// direction starting d slots further on. Windows in other key rows lie 11 or
// more slots apart and, like windows 8 or more apart in one row, share no
// line; they take entry 16, which is empty.
extern Lanes LaneOverlap[17];

// Fills the working copy from the live tables and the current settings; false
// when the position is not an ordinary one (see lane_walk.h).
bool LoadLanePosition();
