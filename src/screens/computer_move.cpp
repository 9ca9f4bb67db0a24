// The computer's move, made inside a game frame, with the checks around the
// search that guard the live position.
#include <cstring>

#include "ai/search.h"
#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "platform/platform.h"
#include "screens/program.h"
#include "screens/screens_internal.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

// Copies taken before the search; static so the move allocates nothing.
BoardTable BoardCopy;
ScoreTable ScoresCopy;

}  // namespace

void CheckSearchLeftPosition(const BoardTable& boardCopy, const ScoreTable& scoresCopy) {
  bool same = true;
  for (int c = 1; c <= Settings.Columns && same; c++)
    for (int r = 1; r <= Settings.Rows && same; r++) same = Board[c][r] == boardCopy[c][r];
  for (int side = 0; side <= 1 && same; side++)
    for (int line = 1; line <= LineCount && same; line++)
      same = LineScore[side][line] == scoresCopy[side][line];
  if (same) return;
  // The position can no longer be trusted; end at once without saving and
  // say so, rather than ending as if all were well.
  ConsoleWriteLine("internal error: the search changed the position");
  EndProcess(1);
}

void DropComputerPiece(int16_t column) {
  // A column off the board has no room either.
  if (column >= 1 && column <= Settings.Columns && DropPiece(Board, LineScore, CurrentSide, column))
    return;
  ShutDown();
  ConsoleWriteLine("error");
  EndProcess(1);
}

void ComputerMove() {
  // While the search runs the player sees the board with their newest piece.
  CopyPage(BackPage, Screen);
  CurrentSide = static_cast<uint8_t>(1 - CurrentSide);
  std::memcpy(BoardCopy, Board, sizeof Board);
  std::memcpy(ScoresCopy, LineScore, sizeof LineScore);
  int16_t score = 0;
  uint16_t column = 0;
  Search(SearchDepth, LossScore, WinScore, score, column, CurrentSide);
  CheckSearchLeftPosition(BoardCopy, ScoresCopy);
  DropComputerPiece(static_cast<int16_t>(column));
  DecideOutcome(CurrentSide);
  CurrentSide = static_cast<uint8_t>(1 - CurrentSide);
  DrawBoard(BackPage, BoardLeft);
}
