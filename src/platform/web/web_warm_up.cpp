// The computer's search, warmed up for the browser. A browser compiles hot
// code a second time, optimised, only once it has run a while, so the first
// moves of a fresh page would take longer than the rest. The page runs these
// steps in a copy of the program of its own (a second instance of the same
// compiled code, with memory of its own) while the intro waits for the
// player; the optimised code is then the game's too. The game's own instance
// never runs them, so nothing of its state, its readings or its frames
// changes.
#include <cstdint>

#include "ai/search.h"
#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"

namespace {

struct WarmUpBoard {
  int16_t Columns, Rows, WinLength;
};
// The standard board, the largest, and a longer run.
constexpr WarmUpBoard Boards[] = {{7, 6, 4}, {10, 10, 4}, {9, 8, 5}};
constexpr int BoardCount = sizeof Boards / sizeof Boards[0];

// One position a few moves into a game (both sides' moves by a shallow
// search), then the computer's move there at the deepest level.
void WarmUpStep(int step) {
  const WarmUpBoard& board = Boards[step % BoardCount];
  Settings = SettingsRecord{board.Columns, board.Rows, board.WinLength, 3, false};
  SearchDepth = DepthTable[3];
  NewGame();
  uint8_t side = 0;
  int16_t score = 0;
  uint16_t column = 0;
  for (int move = 0; move < 2 * ((step / BoardCount) % 5); ++move) {
    Search(2, LossScore, WinScore, score, column, side);
    if (column == 0 || !DropPiece(Board, LineScore, side, static_cast<int16_t>(column)) ||
        MoveOutcome(Board, LineScore, side) != GameRunning)
      break;
    side = static_cast<uint8_t>(1 - side);
  }
  CurrentSide = side;
  Search(SearchDepth, LossScore, WinScore, score, column, side);
}

}  // namespace

// Where the page finds the step in the instance's table of functions.
extern "C" uintptr_t WebWarmUpStep() { return reinterpret_cast<uintptr_t>(&WarmUpStep); }
