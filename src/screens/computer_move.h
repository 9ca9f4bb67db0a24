// The computer's move, made inside a game frame, and the checks around the
// search that guard the live position.
#pragma once

#include <cstdint>

#include "engine/board.h"
#include "engine/moves.h"

// Switches the side to the computer, lets it search and drop its piece in
// `column`, and switches back; returns how the game stands after the piece.
GameResult ComputerMove(int16_t& column);
// Whether Board and LineScore, on the cells and lines in play, still equal
// the copies taken before the search.
bool SamePosition(const BoardTable& boardCopy, const ScoreTable& scoresCopy);
// Ends the run (message, exit code 1, no ShutDown) when the position is no
// longer the same as the copies.
void CheckSearchLeftPosition(const BoardTable& boardCopy, const ScoreTable& scoresCopy);
// Drops the computer's piece; a full column ends the run after ShutDown with
// "error" and exit code 1.
void DropComputerPiece(int16_t column);
