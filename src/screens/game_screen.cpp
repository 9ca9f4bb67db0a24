// The game screen: one game, frame by frame, until Back is clicked.
#include "screens/game_screen.h"

#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "files/picture_file.h"
#include "screens/buttons.h"
#include "screens/computer_move.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

inline constexpr int16_t CellSize = 20;

// One game's state, set afresh when the game starts.
GameResult Result = GameRunning;
int16_t BoardLeft = 0;
bool DropArmed = false;     // a press may drop a piece; every click re-arms
bool MarkPending = false;   // the winning line is still to be marked

// The human's press drops into the column under the pointer; a press on a
// full column still uses it up, so a held button never drops twice.
bool HumanMove(const PointerReading& in) {
  int16_t column = static_cast<int16_t>(in.X / CellSize - BoardLeft / CellSize + 1);
  if (!DropArmed || !in.Button || column < 1 || column > Settings.Columns || Result != GameRunning)
    return false;
  bool dropped = DropPiece(Board, LineScore, CurrentSide, column);
  DropArmed = false;
  if (dropped) DrawBoard(BackPage, BoardLeft);
  return dropped;
}

void ComputerReplies() {
  // While the computer thinks, the player sees the board with their newest piece.
  CopyPage(BackPage, Screen);
  Result = ComputerMove();
  DrawBoard(BackPage, BoardLeft);
}

}  // namespace

void PlayGame() {
  bool leave = false;
  PointerReading in{};
  NewGame();
  BoardLeft = static_cast<int16_t>(160 - (Settings.Columns / 2) * CellSize);
  Result = GameRunning;
  DropArmed = true;
  MarkPending = true;
  DrawBoard(BackPage, BoardLeft);

  bool computerOpens = Settings.ComputerStarts;
  while (!leave) {
    if ((Result == HumanWon || Result == ComputerWon) && MarkPending) {
      MarkWinningLine(LineScore, static_cast<uint8_t>(Result), Board);
      MarkPending = false;
      DrawBoard(BackPage, BoardLeft);
    }
    CopyPage(BackPage, WorkPage);
    ReadPointer(in);

    if (computerOpens) {
      computerOpens = false;
      ComputerReplies();
    } else {
      if (in.Click) DropArmed = true;
      if (HumanMove(in)) {
        Result = MoveOutcome(Board, LineScore, CurrentSide);
        if (Result == GameRunning) ComputerReplies();
      }
    }

    if (DrawButton(in, {250, 170, 300, 190}, {18, 250, 170}, {19, 250, 170})) {
      leave = true;
      LoadPicture(BackPage, "back1.dph");
    }
    DrawPointer(in);
    CopyPage(WorkPage, Screen);
  }
}
