// The computer's search: negamax with alpha-beta over the columns.
#pragma once

#include <cstdint>

#include "engine/board.h"

inline constexpr int16_t WinScore = 32767;     // the side to move owns a line at the horizon
inline constexpr int16_t LossScore = -32767;   // lost at the horizon; also the starting best
inline constexpr int16_t MoveWinBase = 32667;  // + 10 x plies to go for a winning move

// The score of a move that completes a line with depth plies to go: the more
// plies still to go, the nearer the win and the higher its score.
inline int16_t WinAt(uint8_t depth) { return static_cast<int16_t>(MoveWinBase + 10 * depth); }

// Calls of the search since the counter was last cleared; the analyser and
// the benchmark read it to report the work done.
extern uint64_t SearchNodes;

int16_t SumPositiveScores(const ScoreTable& scores, uint8_t side);
// Searches the live Board and LineScore for side; leaves both as it found them.
// column is written only when depth >= 1; it is 0 when no column has room.
void Search(uint8_t depth, int16_t alpha, int16_t beta, int16_t& score, uint16_t& column,
            uint8_t side);
