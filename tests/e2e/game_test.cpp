// The game screen: moves by mouse, the computer's replies, the outcome, Back.
// The computer is deterministic, so each script's board is known in advance;
// level 1 on small boards keeps the searches short.
#include "e2e_fixture.h"

namespace {

class Game : public E2e {
 protected:
  // The settings of the next run (level 1); the script pieces below use them.
  void Configure(int columns, int rows, int winLength, bool computerStarts = false) {
    Columns = columns;
    Rows = rows;
    WriteSettings(columns, rows, winLength, 1, computerStarts ? 1 : 0);
  }
  // From the intro into a game.
  static std::string StartGame() { return IntroByKey() + Click(PlayButton); }
  int BoardLeft() const { return 160 - (Columns / 2) * 20; }
  // Above the board, so the pointer covers no cell.
  Point Column(int column) const { return {BoardLeft() + 20 * (column - 1) + 10, 5}; }
  std::string Move(int column) const { return Press(Column(column)) + Release(); }

  // The board as the dump shows it, top row first: H human, C computer,
  // W winning cell, . empty, ? anything else.
  std::vector<std::string> BoardShown(const std::string& dumpName) const {
    Dump dump = ReadDump(dumpName);
    EXPECT_TRUE(dump.Valid()) << dumpName;
    std::vector<std::string> shown;
    int top = (200 - 20 * Rows) / 2;
    for (int r = Rows; r >= 1; r--) {
      std::string row;
      for (int c = 1; c <= Columns; c++) {
        int s = WhichSprite(dump, 1, 4, BoardLeft() + 20 * (c - 1), top + 20 * (Rows - r));
        row += "?HC.W"[s];
      }
      shown.push_back(row);
    }
    return shown;
  }

  int Columns = 0, Rows = 0;
};

using Board = std::vector<std::string>;

TEST_F(Game, OnePiecePerPressAndMovesShowFromTheNextFrame) {
  Configure(3, 3, 3);
  std::string script = StartGame() + Press(Column(1)) + Dumps("press") + DragTo(Column(1)) +
                       DragTo(Column(2)) + Dumps("held") + Release() + Dumps("released") +
                       MoveTo(Column(2)) + Dumps("idle") + Move(3) + Dumps("second") +
                       Click(BackButton) + Click(QuitButton);
  RunResult r = Run(script);
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(BoardShown("press"), (Board{"...", "...", "..."}));
  EXPECT_EQ(BoardShown("held"), (Board{"...", "...", "H.C"}));
  EXPECT_EQ(BoardShown("released"), (Board{"...", "...", "H.C"}));
  EXPECT_EQ(BoardShown("idle"), (Board{"...", "...", "H.C"}));
  EXPECT_EQ(BoardShown("second"), (Board{"..C", "..H", "H.C"}));
  Dump idle = ReadDump("idle");
  EXPECT_TRUE(SpriteAt(idle, 18, 250, 170));
  EXPECT_TRUE(SpriteAt(idle, 5, Column(2).X - 1, Column(2).Y - 2));
}

TEST_F(Game, APressOnAFullColumnIsUsedUpAndAHumanWinIsMarkedAFrameLater) {
  // Column 3 fills with the first two moves and the computer's replies.
  Configure(3, 3, 3);
  std::string script = StartGame() + Move(1) + Move(3) + Dumps("full") +
                       Press(Column(3)) + DragTo(Column(2)) + Release() + Dumps("nothing") +
                       Move(2) + Move(2) + Press(Column(2)) + Dumps("winning_press") +
                       Release() + Dumps("won") + Move(1) + Dumps("over") + Click(BackButton) +
                       Click(QuitButton);
  RunResult r = Run(script);
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(BoardShown("full"), (Board{"..C", "..H", "H.C"}));
  EXPECT_EQ(BoardShown("nothing"), (Board{"..C", "..H", "H.C"}));
  EXPECT_EQ(BoardShown("winning_press"), (Board{"C.C", "CHH", "HHC"}));
  EXPECT_EQ(BoardShown("won"), (Board{"CWC", "CWH", "HWC"}));
  EXPECT_EQ(BoardShown("over"), (Board{"CWC", "CWH", "HWC"}));
}

TEST_F(Game, DraggingInFromBesideTheBoardDrops) {
  Configure(3, 3, 3);
  std::string script = StartGame() + Press({50, 100}) + Press({230, 100}) +
                       Dumps("beside") + DragTo(Column(1)) + Release() + Dumps("dropped") +
                       Click(BackButton) + Click(QuitButton);
  RunResult r = Run(script);
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(BoardShown("beside"), (Board{"...", "...", "..."}));
  EXPECT_EQ(BoardShown("dropped"), (Board{"...", "...", "H.C"}));
}

TEST_F(Game, TheComputerWinsAndItsLineIsMarked) {
  Configure(3, 3, 3);
  RunResult r = Run(StartGame() + Move(1) + Move(1) + Press(Column(2)) +
                    Dumps("winning_press") + Release() + Dumps("won") + Click(BackButton) +
                    Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(BoardShown("winning_press"), (Board{"C..", "H..", "H.C"}));
  EXPECT_EQ(BoardShown("won"), (Board{"W..", "HW.", "HHW"}));
}

// The human fills the ninth cell; the computer is never asked to move on a
// full board (that would end the run with "error").
TEST_F(Game, ADrawOnThreeByThreeLeavesTheFullBoardUnmarked) {
  Configure(3, 3, 3);
  RunResult r = Run(StartGame() + Move(1) + Move(2) + Move(3) + Move(1) + Move(2) +
                    Dumps("draw") + Move(3) + Dumps("after") + Click(BackButton) +
                    Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err << r.Out;
  EXPECT_EQ(BoardShown("draw"), (Board{"HHC", "CCH", "HHC"}));
  EXPECT_EQ(BoardShown("after"), (Board{"HHC", "CCH", "HHC"}));
}

TEST_F(Game, TheComputerOpensBeforeTheFirstPressIsSeen) {
  Configure(3, 3, 3, true);
  RunResult r = Run(StartGame() + MoveTo(Column(2)) + Dumps("first") +
                    MoveTo(Column(2)) + Dumps("second") + Move(3) + Dumps("reply") +
                    Click(BackButton) + Click(QuitButton));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(BoardShown("first"), (Board{"...", "...", "..."}));
  Dump first = ReadDump("first");
  EXPECT_TRUE(SpriteAt(first, 18, 250, 170));
  EXPECT_TRUE(SpriteAt(first, 5, Column(2).X - 1, Column(2).Y - 2));
  EXPECT_EQ(BoardShown("second"), (Board{"...", "...", "C.."}));
  EXPECT_EQ(BoardShown("reply"), (Board{"...", "C..", "C.H"}));
  EXPECT_EQ(ReadSettings(), (std::vector<int>{3, 3, 3, 1, 1}));
}

// Whether the part of sprite s drawn at (x, y) that falls inside `part` is
// in the dump: for cells partly covered by the Back button.
bool SpritePartAt(const Dump& dump, int s, int x, int y, Rect part) {
  static const std::vector<uint8_t> sheet = E2e::GameFile("pictures.dph");
  const Rect r = SpriteRect(s);
  int compared = 0;
  for (int row = 0; row < r.H; row++)
    for (int col = 0; col < r.W; col++) {
      int tx = x + col, ty = y + row;
      uint8_t p = sheet[(r.Y + row) * 320 + r.X + col];
      if (p == 0 || tx < part.X || tx >= part.X + part.W || ty < part.Y || ty >= part.Y + part.H)
        continue;
      if (dump.Pixel(tx, ty) != p) return false;
      compared++;
    }
  return compared > 0;
}

// On 9 and 10 columns the board reaches under the Back button: the press
// there drops into the last column and the release there leaves.
TEST_F(Game, BackOverTheLastColumnDropsOnThePressAndLeavesOnTheRelease) {
  for (int columns : {9, 10}) {
    SCOPED_TRACE(columns);
    Fresh();
    const Point back{255, 185}, beyond{305, 180};
    Configure(columns, 8, 3);
    std::string script = StartGame() + MoveTo(beyond) + Dumps("beyond") +
                         Click(beyond) + MoveTo(Nowhere) + Dumps("still") + Press(back) +
                         Release() + Dumps("left") + MoveTo(Nowhere) + Dumps("menu") +
                         Click(QuitButton);
    RunResult r = Run(script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Back's sprite reaches x 309 but its box only x 300.
    EXPECT_TRUE(SpriteAt(ReadDump("beyond"), 18, 250, 170, beyond.X, beyond.Y));
    // Nothing dropped; Back is drawn over the board's bottom right cells.
    Dump still = ReadDump("still");
    EXPECT_EQ(BoardShown("still")[0], std::string(columns, '.'));
    EXPECT_TRUE(SpriteAt(still, 18, 250, 170));
    // The last frame of the game, finished by the menu frame that called it:
    // Back lit, the piece under it, the menu's Settings button and pointer.
    Dump left = ReadDump("left");
    // Two pointers stand on it: the game's, and the menu's at the Play button.
    EXPECT_TRUE(SpritePartAt(left, 19, 250, 170, {250, 170, 60, 8}));
    EXPECT_FALSE(SpritePartAt(left, 18, 250, 170, {250, 170, 60, 8}));
    const int lastX = BoardLeft() + 20 * (columns - 1), bottomY = 20 + 20 * 7;
    EXPECT_TRUE(SpritePartAt(left, 1, lastX, bottomY, {lastX, bottomY, 10, 10}));
    EXPECT_TRUE(SpriteAt(left, 16, 10, 140));
    EXPECT_TRUE(SpriteAt(left, 5, PlayButton.X - 1, PlayButton.Y - 2));
    Dump menu = ReadDump("menu");
    EXPECT_TRUE(SpriteAt(menu, 14, 250, 170));
    std::vector<uint8_t> background = GameFile("back1.dph");
    EXPECT_EQ(menu.Pixel(160, 60), background[60 * 320 + 160]);
  }
}

TEST_F(Game, KeysPressedInAGameAreLeftForTheMenu) {
  Configure(3, 3, 3);
  RunResult r = Run(StartGame() + "key esc\n" + Move(2) + Dumps("game") +
                    Click(BackButton) + "reads 1\n" + Dumps("never"));
  EXPECT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_EQ(BoardShown("game"), (Board{"...", ".C.", ".H."}));
  EXPECT_FALSE(Exists("never"));
}

}  // namespace
