// Dropping and taking back pieces, and the outcome of a position.
#pragma once

#include <cstdint>

#include "engine/board.h"

// Pieces in the column: its occupied cells are always rows 1..height.
int16_t ColumnHeight(const BoardTable& board, int16_t column);
bool DropPiece(BoardTable& board, ScoreTable& scores, uint8_t side, int16_t column);
void ScoreMove(ScoreTable& scores, int16_t column, int16_t row, uint8_t side);
void TakeBack(BoardTable& board, ScoreTable& scores, uint8_t side, int16_t column);
void UnscoreMove(ScoreTable& scores, int16_t column, int16_t row, uint8_t side);
bool HasWon(const ScoreTable& scores, uint8_t side);
bool BoardFull(const BoardTable& board);
void MarkWinningLine(const ScoreTable& scores, uint8_t side, BoardTable& board);
