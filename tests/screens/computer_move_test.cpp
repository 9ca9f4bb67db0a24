// The guards around the computer's search. Neither fault can arise in play,
// so the tests doctor the position the guards look at.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "screens/computer_move.h"

namespace {

// Death tests check standard output, where the console lines go.
#define WITH_STDOUT_ON_STDERR(statement) \
  do {                                   \
    dup2(2, 1);                          \
    statement;                           \
  } while (0)

class ComputerMoveGuards : public ::testing::Test {
 protected:
  void SetUp() override {
    Settings = {5, 4, 3, 1, false};
    NewGame();
    // A few pieces so that scores of both signs are in the tables.
    ASSERT_TRUE(DropPiece(Board, LineScore, 0, 2));
    ASSERT_TRUE(DropPiece(Board, LineScore, 1, 3));
    ASSERT_TRUE(DropPiece(Board, LineScore, 0, 3));
    std::memcpy(BoardCopy, Board, sizeof Board);
    std::memcpy(ScoresCopy, LineScore, sizeof LineScore);
  }
  BoardTable BoardCopy;
  ScoreTable ScoresCopy;
};

// The check lets the run go on without a word: it returns, and the process
// then ends with the code the test gives it and nothing written.
void ExpectThePositionPasses(const BoardTable& boardCopy, const ScoreTable& scoresCopy) {
  EXPECT_TRUE(SamePosition(boardCopy, scoresCopy));
  EXPECT_EXIT(WITH_STDOUT_ON_STDERR({
                CheckSearchLeftPosition(boardCopy, scoresCopy);
                std::_Exit(42);
              }),
              ::testing::ExitedWithCode(42), "^$");
}

TEST_F(ComputerMoveGuards, AnUntouchedPositionPasses) {
  ExpectThePositionPasses(BoardCopy, ScoresCopy);
}

TEST_F(ComputerMoveGuards, ChangesOutsideTheGameInPlayAreNotDifferences) {
  // Cells beyond the board and scores beyond LineCount belong to no line.
  Board[Settings.Columns + 1][1] = 0;
  Board[1][Settings.Rows + 1] = 1;
  LineScore[0][LineCount + 1] = 77;
  ExpectThePositionPasses(BoardCopy, ScoresCopy);
}

struct Doctoring {
  const char* Name;
  void (*Change)();
};

const Doctoring Doctorings[] = {
    {"bottom left cell", [] { Board[1][1] = 1; }},
    {"top right cell", [] { Board[Settings.Columns][Settings.Rows] = 0; }},
    {"a piece turned over", [] { Board[2][1] = 1; }},
    {"side 0, first line", [] { LineScore[0][1] += 1; }},
    {"side 1, last line", [] { LineScore[1][LineCount] -= 1; }},
};

TEST_F(ComputerMoveGuards, AnyDifferenceEndsTheRunWithAnErrorAndNoShutDown) {
  for (const Doctoring& d : Doctorings) {
    SCOPED_TRACE(d.Name);
    d.Change();
    EXPECT_FALSE(SamePosition(BoardCopy, ScoresCopy));
    std::memcpy(Board, BoardCopy, sizeof Board);
    std::memcpy(LineScore, ScoresCopy, sizeof LineScore);
    EXPECT_EXIT(WITH_STDOUT_ON_STDERR({
                  d.Change();
                  CheckSearchLeftPosition(BoardCopy, ScoresCopy);
                }),
                ::testing::ExitedWithCode(1),
                "^internal error: the search changed the position\n$");
  }
}

TEST_F(ComputerMoveGuards, AColumnWithRoomTakesTheComputersPiece) {
  CurrentSide = 1;
  DropComputerPiece(3);
  EXPECT_EQ(Board[3][3], 1);
  EXPECT_EQ(Board[3][4], Empty);
}

TEST_F(ComputerMoveGuards, AColumnWithoutRoomShutsDownThenSaysErrorAndFails) {
  for (int i = 0; i < Settings.Rows; i++) ASSERT_TRUE(DropPiece(Board, LineScore, 0, 5));
  CurrentSide = 1;
  for (int16_t column : {int16_t{5}, int16_t{0}, static_cast<int16_t>(Settings.Columns + 1)}) {
    SCOPED_TRACE(column);
    EXPECT_EXIT(WITH_STDOUT_ON_STDERR(DropComputerPiece(column)), ::testing::ExitedWithCode(1),
                "^text mode restored\nerror\n$");
  }
}

}  // namespace
