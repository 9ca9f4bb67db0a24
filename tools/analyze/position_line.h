// One input line of the analyser: board size, run length, depth, first side
// and the columns played.
#pragma once

#include <cstdint>
#include <string_view>

struct PositionLine {
  int16_t Columns, Rows, WinLength;
  uint8_t Depth;
  uint8_t FirstSide;
  int16_t Moves[100];  // a board holds at most 100 pieces
  int MoveCount;
};

enum class LineKind { Blank, Position, Invalid };

// Blank for an empty or comment line; Position when every field parses and
// lies in its range (the moves are not played yet); Invalid otherwise.
LineKind ParsePositionLine(std::string_view text, PositionLine& out);

// Sets up the settings and the board for the line and plays its moves. False
// when a move goes into a full column, or when the result already holds a
// completed line or a full board.
bool SetUpPosition(const PositionLine& line, uint8_t& sideToMove);
