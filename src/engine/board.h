// The game position and its line bookkeeping.
//
// All tables are indexed the way the game counts: columns and rows from 1,
// line numbers from 1, list entries from 1. Index 0 of each dimension is unused.
#pragma once

#include <cstdint>

inline constexpr uint8_t Empty = 255;
inline constexpr uint8_t WinMark = 3;
inline constexpr int MaxLines = 288;      // 10 x 10 with WinLength 3
inline constexpr int ListCapacity = 28;   // 4 directions x the longest run

using BoardTable = uint8_t[11][11];                    // [column 1..10][row 1..10]
using LineList = int16_t[ListCapacity + 1];            // entries 1..28, -1 = none
using CellLineTable = LineList[11][11];                // [column][row]
using ScoreTable = int32_t[2][MaxLines + 1];           // [side][line 1..288]

extern BoardTable Board;
extern CellLineTable CellLines;
extern int32_t LineCount;
extern ScoreTable LineScore;
extern int32_t FullScore;   // PowerOfTwo(WinLength), set by NewGame
extern uint8_t CurrentSide;

// The four directions of a line, in the order their numbers come.
enum LineDirection : uint8_t { Horizontal, Vertical, Rising, Falling };

void NewGame();
void BuildLines();
void AddLineToCell(LineList& list, int16_t line);
int16_t PowerOfTwo(int16_t n);
// The number of the line of direction dir whose leftmost column is s and
// lowest row t, on the current board; the start has to fit the board.
int LineNumber(LineDirection dir, int s, int t);
