// One whole scripted run under valgrind's memcheck, from the intro through
// the settings, a game with the computer's replies, the help viewer and the
// credits to the sign-off: no invalid access, no use of unset memory, and no
// memory lost at the end.
#include "robust_fixture.h"

namespace {

class ValgrindTest : public GameDirTest {};

TEST_F(ValgrindTest, AScriptedGameEndsCleanWithNoErrorsAndNoLeaks) {
  std::string script = "key space\nreads 1\n" + ClickAt(SettingsSpot) + ClickAt(LevelUpSpot) +
                       ClickAt(CreditsSpot) + "down\nreads 1\nup\nreads 1\n" + ClickAt(BackSpot) +
                       ClickAt(HelpSpot) + "key pgdn down up\nkey esc\n" + ClickAt(PlaySpot);
  // Seven presses across the board, each answered by the computer.
  for (int column : {4, 3, 5, 4, 2, 6, 4}) script += ClickAt(100 + 20 * column - 10, 100);
  script += ClickAt(BackSpot) + ClickAt(QuitSpot);

  const GameRun run = Run(script, RunAs::Owner,
                          {DROPHAVEN_VALGRIND, "--error-exitcode=99", "--leak-check=full",
                           "--errors-for-leak-kinds=definite,indirect", "--track-origins=yes"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  ASSERT_GE(run.Lines().size(), 2u) << run.Out;
  EXPECT_EQ(run.Lines()[0], SignOffLine);
  EXPECT_NE(run.Err.find("ERROR SUMMARY: 0 errors"), std::string::npos) << run.Err;
  // Either nothing is left at the end or what is left is still reachable.
  const bool allFreed = run.Err.find("All heap blocks were freed") != std::string::npos;
  EXPECT_TRUE(allFreed || run.Err.find("definitely lost: 0 bytes") != std::string::npos) << run.Err;
  EXPECT_TRUE(allFreed || run.Err.find("indirectly lost: 0 bytes") != std::string::npos) << run.Err;
  EXPECT_EQ(Read("data.dph"), Words({7, 6, 4, 2, 0}));
}

}  // namespace
