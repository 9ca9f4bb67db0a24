// The monkey player on the whole game: long random scripts, starting from
// every setting, must never crash it, trip a sanitizer, end it any other way
// than normally (0) or by running out of script (124), or leave a data.dph
// that is not ten bytes of playable settings.
#include <algorithm>
#include <fstream>
#include <set>

#include "monkey_script.h"
#include "robust_fixture.h"

namespace {

// Between them every value of every setting, the largest board at the
// deepest level among them.
const MonkeySettings Starts[] = {
    {3, 3, 3, 1, false}, {4, 10, 4, 2, true},  {5, 9, 5, 3, false}, {6, 8, 6, 1, true},
    {7, 7, 7, 2, false}, {8, 6, 3, 3, true},   {9, 5, 4, 1, false}, {10, 4, 4, 2, true},
    {10, 10, 7, 3, false}, {7, 6, 4, 1, false},
};

Bytes Saved(const MonkeySettings& s) {
  return Words({s.Columns, s.Rows, s.WinLength, s.Level, s.ComputerStarts ? 1 : 0});
}

bool Playable(const std::vector<int>& w) {
  return w.size() == 5 && w[0] >= 3 && w[0] <= 10 && w[1] >= 3 && w[1] <= 10 && w[2] >= 3 &&
         w[2] <= 7 && w[2] <= w[0] && w[2] <= w[1] && w[3] >= 1 && w[3] <= 3 &&
         (w[4] == 0 || w[4] == 1);
}

class MonkeyTest : public GameDirTest {};

TEST_F(MonkeyTest, SteeringReachesEveryValueOfEverySetting) {
  std::set<int> columns, rows, winLengths, levels, starts;
  for (const MonkeySettings& start : Starts) {
    Fresh();
    const MonkeySettings want = SteeredSettings(start);
    SCOPED_TRACE(std::to_string(want.Columns) + " x " + std::to_string(want.Rows) + ", run " +
                 std::to_string(want.WinLength) + ", level " + std::to_string(want.Level));
    // From wherever the last run left them.
    Write("data.dph", Words({10 - (want.Columns - 3), 3 + (want.Rows % 5), 3, 3 - want.Level % 3, 1}));
    const GameRun run = Run("key space\nreads 1\n" + SteerTo(start) + "close\n");
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    EXPECT_EQ(Read("data.dph"), Saved(want));
    const std::vector<int> w = WordsOf(Read("data.dph"));
    if (w.size() != 5) continue;
    columns.insert(w[0]);
    rows.insert(w[1]);
    winLengths.insert(w[2]);
    levels.insert(w[3]);
    starts.insert(w[4]);
  }
  EXPECT_EQ(columns, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(rows, (std::set<int>{3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(winLengths, (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(levels, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(starts, (std::set<int>{0, 1}));
}

// Each group plays its own seeds until it has played its share of frames;
// four groups, so the test command runs them side by side.
constexpr long FramesPerRun = 4500;
constexpr long FramesPerGroup = 50000;
constexpr int Groups = 4;

class MonkeyGroupTest : public MonkeyTest, public ::testing::WithParamInterface<int> {};

TEST_P(MonkeyGroupTest, RandomPlayNeverBreaksTheGameOrItsSettings) {
  const int group = GetParam();
  long played = 0;
  int runs = 0, endedEarly = 0;
  std::set<std::vector<int>> finals;
  for (uint32_t seed = 1000 * group + 1; played < FramesPerGroup && runs < 20; ++seed, ++runs) {
    Fresh();
    const MonkeySettings& start = Starts[seed % std::size(Starts)];
    const MonkeyScript script = MakeMonkeyScript(seed, FramesPerRun, start);
    const std::string replay = "drophaven-monkey " + std::to_string(seed) + " " +
                               std::to_string(FramesPerRun) + " " + std::to_string(start.Columns) +
                               " " + std::to_string(start.Rows) + " " +
                               std::to_string(start.WinLength) + " " + std::to_string(start.Level) +
                               " " + std::to_string(start.ComputerStarts ? 1 : 0);
    SCOPED_TRACE("replay with: " + replay);
    const GameRun run = Run(script.Text);

    EXPECT_FALSE(run.SanitizerReport()) << run.Err;
    EXPECT_TRUE(run.ExitCode == 0 || run.ExitCode == 124) << run.ExitCode << "\n" << run.Out << run.Err;
    if (run.ExitCode == 0) {
      const std::vector<std::string> lines = run.Lines();
      ASSERT_GE(lines.size(), 2u) << run.Out;
      EXPECT_EQ(lines[lines.size() - 2], SignOffLine) << run.Out;
    }
    const Bytes settings = Read("data.dph");
    EXPECT_EQ(settings.size(), 10u);
    const std::vector<int> words = WordsOf(settings);
    EXPECT_TRUE(Playable(words)) << "data.dph holds settings out of range";
    EXPECT_FALSE(Exists("data.dph.new"));
    finals.insert(words);

    // How far the script came: all of it, or up to its last mark.
    if (Exists("mark-end.txt")) {
      played += script.Frames;
    } else {
      ++endedEarly;
      long reached = 0;
      for (long mark = MarkEvery; mark < script.Frames + MarkEvery; ++mark)
        if (Exists("mark-" + std::to_string(mark) + ".txt")) reached = mark;
      played += reached;
    }
    if (HasFailure()) {
      std::ofstream keep("monkey-failure-" + std::to_string(seed) + ".txt");
      keep << script.Text;
      break;
    }
  }
  std::printf("monkey group %d: %d runs, %ld frames, %d ended early (Esc or Quit), %zu different settings saved\n",
              group, runs, played, endedEarly, finals.size());
  EXPECT_GE(played, FramesPerGroup);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyGroupTest, ::testing::Range(0, Groups));

}  // namespace
