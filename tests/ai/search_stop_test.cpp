#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "ai/search.h"
#include "position_helpers.h"

namespace {

// Side 0 already owns column 1; side 1 is to move. The console line goes to
// standard output, which the child sends to standard error for the matcher.
void SearchWithLineAlreadyOwned(uint8_t depth) {
  StartGame(7, 6, 4);
  for (int i = 0; i < 4; ++i) DropPiece(Board, LineScore, 0, 1);
  DropPiece(Board, LineScore, 1, 2);
  std::fflush(stdout);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  int16_t score = 0;
  uint16_t column = 0;
  Search(depth, LossScore, WinScore, score, column, 1);
  std::fprintf(stderr, "search returned\n");
  std::exit(0);
}

}  // namespace

TEST(SearchStopDeathTest, OtherSideOwningALineStopsTheProgram) {
  for (uint8_t depth : {1, 4}) {
    EXPECT_EXIT(SearchWithLineAlreadyOwned(depth), ::testing::ExitedWithCode(1),
                "^dit kan niet\n$");
  }
}

TEST(SearchStop, HorizonOnlyScoresTheLoss) {
  // At depth 0 nothing is dropped, so there is no stop: just the loss.
  StartGame(7, 6, 4);
  for (int i = 0; i < 4; ++i) DropPiece(Board, LineScore, 0, 1);
  int16_t score = 0;
  uint16_t column = 0;
  Search(0, LossScore, WinScore, score, column, 1);
  EXPECT_EQ(score, LossScore);
}
