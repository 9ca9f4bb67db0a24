// The failure box: when it is shown, and what it says.
#include <gtest/gtest.h>

#include <string>

#include "platform/machine/machine.h"
#include "platform/desktop/failure_report.h"

namespace {

TEST(FailureBox, OnlyAFailureNobodyWouldSeeIsShown) {
  struct Case {
    int exitCode;
    bool fromTerminal;
    const char* switchedOff;
    bool shown;
  } cases[] = {
      {0, false, nullptr, false},    // a normal end
      {255, false, nullptr, false},  // the break key: the player's own doing
      {1, false, nullptr, true},     {2, false, nullptr, true},    {103, false, nullptr, true},
      {1, true, nullptr, false},     // a terminal shows the lines already
      {103, false, "1", false},      {103, false, "yes", false},
      {103, false, "", true},        // set but empty switches nothing off
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FailureBoxWanted(c.exitCode, c.fromTerminal, c.switchedOff), c.shown)
        << "exit code " << c.exitCode << (c.fromTerminal ? ", from a terminal" : "")
        << (c.switchedOff ? ", switch " : "") << (c.switchedOff ? c.switchedOff : "");
  }
}

TEST(FailureBox, ItNamesTheFailureAndShowsTheLastLines) {
  MachineReset();
  ForgetProgramProblem();
  EXPECT_EQ(FailureBoxTitle(), "Drophaven has stopped");
  EXPECT_EQ(FailureBoxText(1), "Drophaven has stopped.\n\n(exit code 1)");

  ConsoleWriteLine("Runtime error 103 at 0004:0021.");
  ConsoleWriteLine("palette.dph: No such file or directory");
  EXPECT_EQ(FailureBoxTitle(), "Drophaven: Runtime error 103 at 0004:0021.");
  EXPECT_EQ(FailureBoxText(103),
            "Drophaven has stopped.\n\nRuntime error 103 at 0004:0021.\n"
            "palette.dph: No such file or directory\n\n(exit code 103)");

  // Only the last few lines are shown, and a very long one is cut.
  for (int i = 1; i <= BoxLineCount + 2; ++i) ConsoleWriteLine(("line " + std::to_string(i)).c_str());
  EXPECT_EQ(FailureBoxTitle(), "Drophaven: line 3");
  EXPECT_EQ(FailureBoxText(1).find("line 2\n"), std::string::npos);
  EXPECT_NE(FailureBoxText(1).find("line 6\n"), std::string::npos);
  ConsoleWriteLine(std::string(5000, 'x').c_str());
  EXPECT_LT(FailureBoxText(1).size(), 1000u);

  // A problem of the window program itself is shown in their place.
  KeepProgramProblem("cannot create the game directory /home/ann/.local/share/drophaven: "
                     "Permission denied");
  EXPECT_EQ(FailureBoxTitle(),
            "Drophaven: cannot create the game directory /home/ann/.local/share/drophaven: "
            "Permission denied");
  EXPECT_EQ(FailureBoxText(1).find("line 6"), std::string::npos);
  ForgetProgramProblem();
  MachineReset();
}

}  // namespace
