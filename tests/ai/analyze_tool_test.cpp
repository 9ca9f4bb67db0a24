// drophaven-analyze run as a separate process on a few lines of input.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

struct ToolRun {
  std::string Out;
  int ExitCode;
};

// Runs the tool on input; by default standard output is captured and
// standard error dropped, `redirect` changes that.
ToolRun RunAnalyzer(const std::string& input, const std::string& args = "",
                const std::string& redirect = "2>/dev/null") {
  char path[] = "/tmp/drophaven-analyze-input-XXXXXX";
  const int fd = mkstemp(path);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(write(fd, input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fd);
  const std::string command =
      std::string("'") + ANALYZE_PROGRAM + "' " + args + " < " + path + " " + redirect;
  ToolRun run{"", -1};
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr);
  char buffer[4096];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.Out.append(buffer, got);
  const int status = pclose(pipe);
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  unlink(path);
  return run;
}

}  // namespace

struct ToolCase {
  const char* Name;
  const char* Input;
  const char* Output;
};

void PrintTo(const ToolCase& k, std::ostream* os) { *os << k.Name; }

class AnalyzeTool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(AnalyzeTool, AnswersEachPositionLine) {
  const ToolRun run = RunAnalyzer(GetParam().Input);
  EXPECT_EQ(run.Out, GetParam().Output);
  EXPECT_EQ(run.ExitCode, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, AnalyzeTool,
    ::testing::Values(
        ToolCase{"HorizonOnly",
                 "7 6 4 0 0\n7 6 4 0 0 4\n7 6 4 0 1 4\n7 6 4 0 1\n",
                 "0 0\n0 -14\n0 -14\n0 0\n"},
        ToolCase{"Searches",
                 "7 6 4 1 0\n"
                 "3 3 3 4 1 2 1 1 3 2 2\n"
                 "3 3 3 3 1 2 1 1 3 2 2\n"
                 "3 3 3 3 0 2 1 1 2 3 3 3\n"
                 "7 6 4 4 0 3 7 4 7\n"
                 "7 6 4 5 0 3 7 4 7 2\n"
                 "7 6 4 4 0 1 7 2 7 3 6\n",
                 "4 14\n1 32767\n3 32697\n2 -32767\n2 32687\n1 -32707\n4 32707\n"},
        ToolCase{"CommentsAndBlankLinesGetNoAnswer",
                 "# a comment\n\n7 6 4 0 0\n   \n  # indented comment\n3 3 3 1 0\r\n",
                 "0 0\n1 6\n"},
        ToolCase{"InvalidLinesAndTheToolGoesOn",
                 "7 6 4 4 0 1 1 1 1 1 1 1\n"    // seventh piece into a column of six
                 "7 6 4 4 0 1 2 1 2 1 2 1\n"    // side 0 already owns column 1
                 "3 3 3 2 0 2 1 1 2 3 3 3 1 2\n"  // full board
                 "8 6 7 4 0\n"                  // run longer than the column
                 "11 6 4 4 0\n"                 // too many columns
                 "7 2 3 4 0\n"                  // too few rows
                 "7 6 2 4 0\n"                  // run too short
                 "7 6 4 9 0\n"                  // too deep
                 "7 6 4 4 2\n"                  // no such side
                 "7 6 4 4 0 8\n"                // no such column
                 "7 6 4 4 0 0\n"                // no column 0
                 "7 6 4\n"                      // fields missing
                 "7 6 -4 4 0\n"                 // sign
                 "7 6 4 4 0 4x\n"               // not a number
                 "seven six\n"
                 "7 6 4 4 0 99999999999999999999\n"
                 "7 6 4 0 0\n",
                 "invalid\ninvalid\ninvalid\ninvalid\ninvalid\ninvalid\ninvalid\ninvalid\n"
                 "invalid\ninvalid\ninvalid\ninvalid\ninvalid\ninvalid\ninvalid\ninvalid\n"
                 "0 0\n"},
        ToolCase{"LastLineWithoutLineEnd", "7 6 4 1 0", "4 14\n"},
        ToolCase{"NoInput", "", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(AnalyzeToolStats, StatisticsGoToStandardErrorOnly) {
  const std::string input = "7 6 4 3 0\ninvalid\n7 6 4 0 0 4\n";
  const ToolRun plain = RunAnalyzer(input);
  const ToolRun run = RunAnalyzer(input, "--stats");
  EXPECT_EQ(run.Out, plain.Out);
  EXPECT_EQ(run.ExitCode, 0);
  // One line per answered position, none for the invalid one.
  const ToolRun err = RunAnalyzer(input, "--stats", "2>&1 >/dev/null");
  ASSERT_EQ(std::count(err.Out.begin(), err.Out.end(), '\n'), 2) << err.Out;
  EXPECT_EQ(err.Out.rfind("nodes ", 0), 0u) << err.Out;
  EXPECT_NE(err.Out.find("\nnodes 1 time "), std::string::npos) << err.Out;
  EXPECT_NE(err.Out.find(" ms\n"), std::string::npos) << err.Out;
}

TEST(AnalyzeToolStats, UnknownArgumentIsRefused) {
  const ToolRun run = RunAnalyzer("7 6 4 0 0\n", "--fast");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.ExitCode, 2);
}

// Each answer is written as soon as its line is read: the second line is
// sent only after the first answer has come back through the pipe.
TEST(AnalyzeToolInteractive, AnswersBeforeTheNextLineArrives) {
  int toChild[2], fromChild[2];
  ASSERT_EQ(pipe(toChild), 0);
  ASSERT_EQ(pipe(fromChild), 0);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(toChild[0], STDIN_FILENO);
    dup2(fromChild[1], STDOUT_FILENO);
    close(toChild[1]);
    close(fromChild[0]);
    execl(ANALYZE_PROGRAM, ANALYZE_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(toChild[0]);
  close(fromChild[1]);
  auto readLine = [&]() {
    std::string line;
    char ch = 0;
    pollfd p{fromChild[0], POLLIN, 0};
    // A generous guard against a hang, not a measurement.
    while (poll(&p, 1, 60000) == 1 && read(fromChild[0], &ch, 1) == 1 && ch != '\n')
      line += ch;
    return line;
  };
  const std::string first = "7 6 4 1 0\n", second = "invalid line\n";
  ASSERT_EQ(write(toChild[1], first.data(), first.size()), ssize_t(first.size()));
  EXPECT_EQ(readLine(), "4 14");
  ASSERT_EQ(write(toChild[1], second.data(), second.size()), ssize_t(second.size()));
  EXPECT_EQ(readLine(), "invalid");
  close(toChild[1]);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fromChild[0]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
