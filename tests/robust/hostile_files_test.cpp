// Files no one should have to meet: a settings file of random bytes, one the
// game cannot replace at the end, and help texts that are huge, binary, one
// endless line or no lines at all. The game must come to its normal end (or
// the refusal it reports), show what it can, and lose nothing.
#include <sys/stat.h>

#include <random>

#include "robust_fixture.h"

namespace {

bool InRange(const std::vector<int>& w) {
  return w.size() == 5 && w[0] >= 3 && w[0] <= 10 && w[1] >= 3 && w[1] <= 10 && w[2] >= 3 &&
         w[2] <= 7 && w[2] <= w[0] && w[2] <= w[1] && w[3] >= 1 && w[3] <= 3 &&
         (w[4] == 0 || w[4] == 1);
}

// Enters and leaves the menu and quits: the settings go through one load and
// one save untouched.
std::string LoadAndSave() { return "key space\nreads 1\n" + ClickAt(QuitSpot); }

class HostileFilesTest : public GameDirTest {};

TEST_F(HostileFilesTest, SettingsOfRandomBytesStartTheGameAndAreSavedInRange) {
  std::mt19937 random(20240611);
  int tried = 0, kept = 0;
  for (int i = 0; i < 60; ++i) {
    Fresh();
    Bytes bytes(random() % 40);
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
    // Every third file holds five playable words, to see them kept.
    if (i % 3 == 0) {
      const int columns = 3 + random() % 8, rows = 3 + random() % 8;
      const int win = 3 + random() % (std::min({columns, rows, 7}) - 2);
      bytes = Words({columns, rows, win, 1 + static_cast<int>(random() % 3),
                     static_cast<int>(random() % 3 == 0 ? 0 : random() % 0x10000)});
      if (random() % 2) bytes.push_back(static_cast<uint8_t>(random()));
    }
    Write("data.dph", bytes);
    SCOPED_TRACE("data.dph of " + std::to_string(bytes.size()) + " bytes, case " + std::to_string(i));
    const GameRun run = Run(LoadAndSave());
    EXPECT_FALSE(run.SanitizerReport()) << run.Err;
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    const Bytes saved = Read("data.dph");
    ASSERT_EQ(saved.size(), 10u);
    const std::vector<int> words = WordsOf(saved);
    EXPECT_TRUE(InRange(words));
    std::vector<int> loaded = WordsOf(Bytes(bytes.begin(), bytes.begin() + std::min<size_t>(10, bytes.size())));
    if (loaded.size() == 5) loaded[4] = loaded[4] != 0;
    if (InRange(loaded)) {
      EXPECT_EQ(words, loaded) << "playable settings were not kept";
      ++kept;
    } else {
      EXPECT_EQ(words, (std::vector<int>{7, 6, 4, 1, 0})) << "damaged settings did not give the defaults";
    }
    ++tried;
  }
  EXPECT_EQ(tried, 60);
  EXPECT_GE(kept, 20);
}

TEST_F(HostileFilesTest, ReadOnlySettingsAreRefusedAtTheEndAndStayAsTheyWere) {
  const Bytes before = Words({9, 8, 5, 3, 1});
  Write("data.dph", before);
  ASSERT_EQ(chmod(PathOf("data.dph").c_str(), 0444), 0);
  // A change on the settings view that cannot be kept.
  const GameRun run = Run("key space\nreads 1\n" + ClickAt(SettingsSpot) + ClickAt(ColumnsDownSpot) +
                          ClickAt(QuitSpot));
  EXPECT_EQ(run.ExitCode, 5) << run.Out << run.Err;
  ASSERT_EQ(run.Lines().size(), 2u) << run.Out;
  EXPECT_TRUE(run.Lines()[0].rfind("Runtime error 005 at 0003:", 0) == 0) << run.Out;
  EXPECT_EQ(run.Lines()[1], "data.dph: Permission denied");
  EXPECT_EQ(Read("data.dph"), before);
  struct stat info;
  ASSERT_EQ(stat(PathOf("data.dph").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0444u);
  EXPECT_FALSE(Exists("data.dph.new"));
}

TEST_F(HostileFilesTest, SettingsInADirectoryTheGameCannotWriteStayAsTheyWere) {
  if (const std::string why = WhyNoOrdinaryUserRun(); !why.empty()) GTEST_SKIP() << why;
  const Bytes before = Words({9, 8, 5, 3, 1});
  Write("data.dph", before);
  ASSERT_EQ(chmod(PathOf("data.dph").c_str(), 0666), 0);
  ASSERT_EQ(chmod(Dir.c_str(), 0555), 0);
  const GameRun run = Run("key space\nreads 1\n" + ClickAt(SettingsSpot) + ClickAt(ColumnsDownSpot) +
                              ClickAt(QuitSpot),
                          RunAs::OrdinaryUser);
  EXPECT_EQ(run.ExitCode, 5) << run.Out << run.Err;
  ASSERT_EQ(run.Lines().size(), 2u) << run.Out;
  EXPECT_TRUE(run.Lines()[0].rfind("Runtime error 005 at 0003:", 0) == 0) << run.Out;
  EXPECT_EQ(run.Lines()[1], "data.dph.new: Permission denied");
  EXPECT_EQ(Read("data.dph"), before);
  EXPECT_FALSE(Exists("data.dph.new"));
}

// ---- help texts ------------------------------------------------------------

struct HelpText {
  const char* What;
  std::string Text;
  // Rows of the first screen and of the screen after twelve Page Downs
  // (scroll position 220): row number and the row's text, blanks after it.
  std::vector<std::pair<int, std::string>> Top, Bottom;
};

std::string Lines(int from, int to) {
  std::string text;
  for (int i = from; i <= to; ++i) text += "help line " + std::to_string(i) + "\r\n";
  return text;
}

std::vector<HelpText> HelpTexts() {
  std::vector<HelpText> texts;
  // 10 MB of short lines: only lines 1..244 can ever show.
  std::string big = Lines(1, 300);
  big += std::string(10 * 1024 * 1024 - big.size(), 'z');
  texts.push_back({"10 MB", big, {{1, "help line 1"}, {24, "help line 24"}},
                   {{1, "help line 221"}, {24, "help line 244"}}});

  std::mt19937 random(7);
  std::string binary(1 << 20, '\0');
  for (char& c : binary) c = static_cast<char>(random());
  texts.push_back({"binary bytes", binary, {}, {}});

  std::string longLine(100000, 'a');
  texts.push_back({"a line of 100,000 characters", longLine + "\r\nsecond\r\n",
                   {{1, std::string(80, 'a')}, {2, "second"}, {3, ""}}, {{1, ""}}});

  std::string noEnds;
  for (int i = 0; noEnds.size() < 2 * 1024 * 1024; ++i) noEnds += "word" + std::to_string(i) + " ";
  texts.push_back({"no line ends", noEnds, {{1, noEnds.substr(0, 80)}, {2, ""}, {24, ""}}, {{1, ""}}});

  texts.push_back({"line feeds only", "one\ntwo\nthree\n", {{1, "one\ntwo\nthree\n"}, {2, ""}}, {{1, ""}}});
  return texts;
}

TEST_F(HostileFilesTest, HugeBinaryAndEndlessHelpTextsShowWhatFitsAndLoseNothing) {
  std::string pageDowns;
  for (int i = 0; i < 12; ++i) pageDowns += "key pgdn\n";
  for (const HelpText& help : HelpTexts()) {
    Fresh();
    SCOPED_TRACE(help.What);
    Write("help.txt", Bytes(help.Text.begin(), help.Text.end()));
    const Bytes settings = Words({6, 6, 4, 2, 0});
    Write("data.dph", settings);
    const GameRun run = Run("key space\nreads 1\n" + ClickAt(HelpSpot) + "text top.screen\n" +
                            pageDowns + "text bottom.screen\nkey esc\n" + ClickAt(QuitSpot));
    EXPECT_FALSE(run.SanitizerReport()) << run.Err;
    EXPECT_EQ(run.ExitCode, 0) << run.Out << run.Err;
    ASSERT_FALSE(run.Lines().empty());
    EXPECT_EQ(run.Lines()[0], SignOffLine);
    for (const char* screen : {"top.screen", "bottom.screen"}) {
      EXPECT_EQ(TextRow(screen, 25).substr(0, 61), HelpStatusLine) << screen;
      const auto& rows = std::string(screen) == "top.screen" ? help.Top : help.Bottom;
      for (const auto& [row, text] : rows) {
        std::string want = text.substr(0, 80);
        want.resize(80, ' ');
        EXPECT_EQ(TextRow(screen, row), want) << screen << " row " << row;
      }
    }
    EXPECT_EQ(Read("help.txt"), Bytes(help.Text.begin(), help.Text.end()));
    EXPECT_EQ(Read("data.dph"), settings);
  }
}

}  // namespace
