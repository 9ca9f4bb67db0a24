// The scores the search deals in, counted for the side to move, and the
// count of its nodes; shared by both of its walks.
#pragma once

#include <cstdint>

inline constexpr int16_t WinScore = 32767;     // the side to move owns a line at the horizon
inline constexpr int16_t LossScore = -32767;   // lost at the horizon; also the starting best
inline constexpr int16_t MoveWinBase = 32667;  // + 10 x plies to go for a winning move

// The score of a move that completes a line with depth plies to go: the more
// plies still to go, the nearer the win and the higher its score.
inline int16_t WinAt(uint8_t depth) { return static_cast<int16_t>(MoveWinBase + 10 * depth); }

// Nodes the search has visited since the counter was last cleared; the
// analyser and the benchmark read it to report the work done.
inline uint64_t SearchNodes = 0;
