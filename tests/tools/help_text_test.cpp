// The shipped help text must fit the help viewer: it shows 24 rows of 80
// columns, never scrolls past line 244, and the game copies the file with
// CR LF line ends, so the stored text is plain ASCII with bare line feeds.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<std::string> HelpLines(std::string& whole) {
  std::ifstream in(HELP_TEXT_PATH, std::ios::binary);
  whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < whole.size()) {
    size_t end = whole.find('\n', start);
    if (end == std::string::npos) end = whole.size();
    lines.push_back(whole.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(HelpText, FitsTheViewer) {
  std::string whole;
  std::vector<std::string> lines = HelpLines(whole);
  ASSERT_GT(lines.size(), 24u) << "the help text is missing or nearly empty";
  EXPECT_LE(lines.size(), 244u) << "lines after 244 can never be seen";
  EXPECT_EQ(whole.back(), '\n');
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "line " << i + 1 << ": " << lines[i]);
    EXPECT_LE(lines[i].size(), 79u);
    for (unsigned char c : lines[i]) EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << "byte " << int(c);
    if (!lines[i].empty()) {
      EXPECT_NE(lines[i].back(), ' ') << "trailing space";
    }
  }
}

// The words a player looks for when stuck must be there.
TEST(HelpText, ExplainsTheKeysAndTheDefaults) {
  std::string whole;
  HelpLines(whole);
  const char* needed[] = {"Drophaven", "Page Up", "Page Down", "Up arrow", "Esc", "data.dph",
                          "7 columns, 6 rows", "a run of 4", "level 1", "3 to 10", "3 to 7",
                          "4 moves ahead", "draw", "Credits", "Back"};
  for (const char* words : needed)
    EXPECT_NE(whole.find(words), std::string::npos) << "missing: " << words;
}

// Where the settings are kept depends on how the game was put there: the
// help names each place, for the player who looks for data.dph.
TEST(HelpText, SaysWhereTheSettingsAreKeptInEachCase) {
  std::string whole;
  HelpLines(whole);
  const char* needed[] = {"in that folder", "~/.local/share/drophaven", "$XDG_DATA_HOME/drophaven",
                          "%APPDATA%\\Drophaven", "web browser"};
  for (const char* words : needed)
    EXPECT_NE(whole.find(words), std::string::npos) << "missing: " << words;
}

// What the board shows without a word on it: whose pieces are whose, and
// that the same gems mark the winning run whoever won.
TEST(HelpText, ExplainsThePiecesAndTheWinningRun) {
  std::string whole;
  HelpLines(whole);
  const char* needed[] = {"Your pieces are the red discs", "gold and carry a", "star",
                          "gems", "whoever won"};
  for (const char* words : needed)
    EXPECT_NE(whole.find(words), std::string::npos) << "missing: " << words;
}

}  // namespace
