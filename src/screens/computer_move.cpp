#include "screens/computer_move.h"

#include <cstring>

#include "ai/search.h"
#include "engine/settings.h"
#include "platform/platform.h"
#include "screens/startup.h"

namespace {

// Copies taken before the search; static so the move allocates nothing.
BoardTable BoardCopy;
ScoreTable ScoresCopy;

}  // namespace

bool SamePosition(const BoardTable& boardCopy, const ScoreTable& scoresCopy) {
  for (int c = 1; c <= Settings.Columns; c++)
    for (int r = 1; r <= Settings.Rows; r++)
      if (Board[c][r] != boardCopy[c][r]) return false;
  for (int side = 0; side <= 1; side++)
    for (int line = 1; line <= LineCount; line++)
      if (LineScore[side][line] != scoresCopy[side][line]) return false;
  return true;
}

void CheckSearchLeftPosition(const BoardTable& boardCopy, const ScoreTable& scoresCopy) {
  if (SamePosition(boardCopy, scoresCopy)) return;
  // The position can no longer be trusted; end at once without saving and
  // say so, rather than ending as if all were well.
  ConsoleWriteLine("internal error: the search changed the position");
  EndProcess(1);
}

void DropComputerPiece(int16_t column) {
  // The search answers a column of the board with room in it; any other
  // answer (only a fault in the search could give one) ends the run as a
  // full column does, and never reaches past the board's tables.
  if (column >= 1 && column <= Settings.Columns && DropPiece(Board, LineScore, CurrentSide, column))
    return;
  ShutDown();
  ConsoleWriteLine("error");
  EndProcess(1);
}

GameResult ComputerMove(int16_t& column) {
  CurrentSide = static_cast<uint8_t>(1 - CurrentSide);
  std::memcpy(BoardCopy, Board, sizeof Board);
  std::memcpy(ScoresCopy, LineScore, sizeof LineScore);
  int16_t score = 0;
  uint16_t chosen = 0;
  Search(SearchDepth, LossScore, WinScore, score, chosen, CurrentSide);
  CheckSearchLeftPosition(BoardCopy, ScoresCopy);
  column = static_cast<int16_t>(chosen);
  DropComputerPiece(column);
  const GameResult result = MoveOutcome(Board, LineScore, CurrentSide);
  CurrentSide = static_cast<uint8_t>(1 - CurrentSide);
  return result;
}
