// The game screen: one game, frame by frame, until Back is clicked.
#include "screens/game_screen.h"

#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "files/picture_file.h"
#include "screens/buttons.h"
#include "screens/computer_move.h"
#include "video/pages.h"
#include "video/sprite_table.h"
#include "video/sprites.h"

namespace {

inline constexpr int16_t CellSize = 20;

// One game's state, set afresh when the game starts.
GameResult Result = GameRunning;
int16_t BoardLeft = 0;
bool DropArmed = false;     // a press may drop a piece; every click re-arms
bool MarkPending = false;   // the winning line is still to be marked

// One game frame's reading, and whether the game is being left.
struct GameFrame {
  PointerReading Pointer;
  bool Leave;
};

void LeaveGame(GameFrame& frame) {
  frame.Leave = true;
  LoadPicture(BackPage, "back1.dph");
}

// The game screen's one button: its hit box (left, top, right, bottom, edges
// included) reaches x 300, the 60 pixels wide sprite x 309.
constexpr struct {
  ScreenButton<GameFrame> Back;
} Buttons = {
    .Back = {{250, 170, 300, 190}, {BackButton, 250, 170}, {BackButtonLit, 250, 170}, LeaveGame},
};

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
  GameFrame frame{};
  PointerReading& in = frame.Pointer;
  NewGame();
  BoardLeft = static_cast<int16_t>(160 - (Settings.Columns / 2) * CellSize);
  Result = GameRunning;
  DropArmed = true;
  MarkPending = true;
  DrawBoard(BackPage, BoardLeft);

  bool computerOpens = Settings.ComputerStarts;
  while (!frame.Leave) {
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

    RunButton(frame, Buttons.Back);
    DrawPointer(in);
    CopyPage(WorkPage, Screen);
  }
}
