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

// How a game stands: running, won by side 0 (the human) or side 1 (the
// computer), or drawn.
enum GameResult : int16_t { GameRunning = -1, HumanWon = 0, ComputerWon = 1, GameDrawn = 2 };
// The outcome after side has moved in a running game: a completed line of
// side wins, even when it fills the board; otherwise a full board is a draw.
GameResult MoveOutcome(const BoardTable& board, const ScoreTable& scores, uint8_t side);
void MarkWinningLine(const ScoreTable& scores, uint8_t side, BoardTable& board);
