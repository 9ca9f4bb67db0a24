// The game screen: one game, frame by frame, until Back is clicked.
#include "screens/game_screen.h"

#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "files/picture_file.h"
#include "screens/buttons.h"
#include "screens/computer_move.h"
#include "screens/tell_player.h"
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
// full column still uses it up, so a held button never drops twice. Returns
// the column of the piece dropped, 0 for none.
int16_t HumanMove(const PointerReading& in) {
  int16_t column = static_cast<int16_t>(in.X / CellSize - BoardLeft / CellSize + 1);
  if (!DropArmed || !in.Button || column < 1 || column > Settings.Columns || Result != GameRunning)
    return 0;
  bool dropped = DropPiece(Board, LineScore, CurrentSide, column);
  DropArmed = false;
  if (!dropped) return 0;
  DrawBoard(BackPage, BoardLeft);
  return column;
}

// What the player is told of the game as it stands.
PlayerStatus StatusOf(GameResult result) {
  switch (result) {
    case HumanWon: return PlayerStatus::YouWon;
    case ComputerWon: return PlayerStatus::ComputerWon;
    case GameDrawn: return PlayerStatus::Draw;
    default: return PlayerStatus::YourTurn;
  }
}

// The computer's reply to the player's move in this column (0: it opens).
void ComputerReplies(int16_t yourColumn) {
  TellPlayer(PlayerStatus::ComputerMoving, yourColumn);
  // While the computer thinks, the player sees the board with their newest piece.
  CopyPage(BackPage, Screen);
  int16_t column = 0;
  Result = ComputerMove(column);
  DrawBoard(BackPage, BoardLeft);
  TellPlayer(StatusOf(Result), yourColumn, column);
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
  TellPlayer(computerOpens ? PlayerStatus::ComputerMoving : PlayerStatus::YourTurn);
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
      ComputerReplies(0);
    } else {
      if (in.Click) DropArmed = true;
      if (const int16_t column = HumanMove(in)) {
        Result = MoveOutcome(Board, LineScore, CurrentSide);
        if (Result == GameRunning)
          ComputerReplies(column);
        else
          TellPlayer(StatusOf(Result), column);
      }
    }

    RunButton(frame, Buttons.Back);
    DrawPointer(in);
    CopyPage(WorkPage, Screen);
  }
}
