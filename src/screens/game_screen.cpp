// The game screen: one game, frame by frame, until Back is clicked.
#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "files/picture_file.h"
#include "screens/program.h"
#include "screens/screens_internal.h"
#include "video/mouse.h"
#include "video/pages.h"
#include "video/sprites.h"

int16_t GameResult = -1;
int16_t BoardLeft = 0;
bool DropArmed = false;
bool MarkPending = false;

namespace {

inline constexpr int16_t CellSize = 20;

struct GameInput {
  int16_t X, Y;
  bool Button, PreviousButton, Click;
};

void ReadGameMouse(GameInput& in) {
  in.PreviousButton = in.Button;
  MouseRead(in.X, in.Y, in.Button);
  in.Click = in.PreviousButton && !in.Button;
}

// The human's press drops into the column under the pointer; a press on a
// full column still uses it up, so a held button never drops twice.
bool HumanMove(const GameInput& in) {
  int16_t column = static_cast<int16_t>(in.X / CellSize - BoardLeft / CellSize + 1);
  if (!DropArmed || !in.Button || column < 1 || column > Settings.Columns || GameResult != -1)
    return false;
  bool dropped = DropPiece(Board, LineScore, CurrentSide, column);
  DropArmed = false;
  if (dropped) DrawBoard(BackPage, BoardLeft);
  return dropped;
}

}  // namespace

void DecideOutcome(uint8_t side) {
  if (HasWon(LineScore, side)) GameResult = side;
  if (GameResult == -1 && BoardFull(Board)) GameResult = 2;
}

void PlayGame() {
  bool leave = false;
  GameInput in{};
  NewGame();
  BoardLeft = static_cast<int16_t>(160 - (Settings.Columns / 2) * CellSize);
  GameResult = -1;
  DropArmed = true;
  MarkPending = true;
  DrawBoard(BackPage, BoardLeft);

  bool computerOpens = Settings.ComputerStarts;
  while (!leave) {
    if ((GameResult == 0 || GameResult == 1) && MarkPending) {
      MarkWinningLine(LineScore, static_cast<uint8_t>(GameResult), Board);
      MarkPending = false;
      DrawBoard(BackPage, BoardLeft);
    }
    CopyPage(BackPage, WorkPage);
    ReadGameMouse(in);

    if (computerOpens) {
      computerOpens = false;
      ComputerMove();
    } else {
      if (in.Click) DropArmed = true;
      if (HumanMove(in)) {
        DecideOutcome(CurrentSide);
        if (GameResult == -1) ComputerMove();
      }
    }

    if (InRect(static_cast<uint16_t>(in.X), static_cast<uint16_t>(in.Y), 250, 170, 300, 190)) {
      DrawSprite(WorkPage, 19, 250, 170);
      if (in.Click) {
        leave = true;
        LoadPicture(BackPage, "back1.dph");
      }
    } else {
      DrawSprite(WorkPage, 18, 250, 170);
    }
    DrawSprite(WorkPage, PointerSprite, in.X - 1, in.Y - 2);
    CopyPage(WorkPage, Screen);
  }
}
