// The files in the game folder, and the generator run on its own into a
// fresh folder: every file complete, the help text within the viewer's rules,
// bad input refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "asset_files.h"
#include "generated/game_files.h"
#include "help_text.h"
#include "output_files.h"

namespace fs = std::filesystem;

namespace {

// Palettes hold 256 colours of three bytes, pictures 320 x 200 pixels of one byte. The help text
// has no fixed size, so callers must leave it out.
size_t ExpectedSize(const std::string& name) {
  if (name.ends_with(".pal") || name == "palette.dph") return 768;
  return 64000;
}

TEST(GameFolder, PicturesAndPalettesHaveTheirSizes) {
  for (const char* name : GameFiles) {
    if (std::string(name) == "help.txt") continue;
    EXPECT_EQ(GameFile(name).size(), ExpectedSize(name)) << name;
  }
}

TEST(GameFolder, PaletteBytesCarryTheColourInTheirTopBits) {
  // The game keeps byte >> 2; the low two bits repeat the top ones, so a full
  // component is 255 and black is 0.
  for (const char* name : {"palette.dph", "intro.pal", "credits.pal"}) {
    std::string p = GameFile(name);
    ASSERT_EQ(p.size(), 768u) << name;
    bool sawFull = false;
    for (char ch : p) {
      uint8_t b = static_cast<uint8_t>(ch);
      // Six-bit 32 is stored as 130, binary 10000010: the top two bits and the low two are both
      // 10.
      EXPECT_EQ(b & 3, (b >> 6) & 3) << name;
      sawFull |= b == 255;
    }
    EXPECT_TRUE(sawFull) << name << " has no full white";
  }
}

TEST(GameFolder, PicturesUseTheirWholePalette) {
  // A picture made of one colour, or a palette left black, is a broken file.
  for (const char* name : {"Intro.dph", "back1.dph", "credits.dph"}) {
    std::string p = GameFile(name);
    ASSERT_EQ(p.size(), 64000u) << name;
    bool used[256] = {};
    // The cast keeps the index within 0..255 where char is signed.
    for (char ch : p) used[static_cast<uint8_t>(ch)] = true;
    int distinct = 0;
    for (bool u : used) distinct += u;
    EXPECT_GE(distinct, 40) << name;
  }
}

// Walks the text byte by byte, with length counting the characters since the last line end. Only a
// CR LF pair adds to lines and resets length, so a stray control byte or an overlong line stops
// the test at the line where it stands.
TEST(GameFolder, HelpTextKeepsTheViewersRules) {
  std::string help = GameFile("help.txt");
  ASSERT_FALSE(help.empty());
  int lines = 0, length = 0;
  for (size_t i = 0; i < help.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(help[i]);
    if (c == '\r') {
      // A CR as the very last byte fails here, before the next byte is looked at.
      ASSERT_LT(i + 1, help.size());
      ASSERT_EQ(help[i + 1], '\n') << "line " << lines + 1 << " ends in CR alone";
      // Steps over the LF, which would otherwise be taken for one standing alone.
      ++i;
      ++lines;
      length = 0;
      continue;
    }
    ASSERT_NE(c, '\n') << "line " << lines + 1 << " ends in LF alone";
    ASSERT_GE(c, 0x20) << "line " << lines + 1;
    ASSERT_LT(c, 0x7F) << "line " << lines + 1;
    ++length;
    ASSERT_LE(length, HelpMaxLineLength) << "line " << lines + 1;
  }
  // Characters left over after the last CR LF show up as a non-zero length; they would also be
  // missing from lines.
  EXPECT_EQ(length, 0) << "the last line has no line end";
  EXPECT_LE(lines, HelpMaxLines);
}

// A fresh folder for one run of the generator, removed afterwards.
class GeneratorRun : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and test name keep tests running at the same time out of each other's
    // folders. An old folder of the same name is cleared first, so no earlier output can be
    // mistaken for this run's.
    dir_ = fs::temp_directory_path() /
           ("drophaven-assets-" + std::to_string(getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "out");
    fs::create_directories(dir_ / "src");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Returns the exit code, or -1 when the command did not exit normally, so a check for non-zero
  // covers both. Each run overwrites stderr.txt, which means Stderr() tells only of the latest
  // one. The quotes let paths contain spaces, but not a single quote.
  int Run(const fs::path& out, const fs::path& assets) {
    std::string command = std::string("'") + DROPHAVEN_TEST_ASSETGEN + "' '" + out.string() + "' '" +
                          assets.string() + "' 2>'" + (dir_ / "stderr.txt").string() + "'";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void WriteHelp(const std::string& text) {
    // Binary mode passes the line ends through untouched. The temporary stream closes at the end
    // of the statement, so the file is complete before the generator starts.
    std::ofstream(dir_ / "src" / "help.txt", std::ios::binary) << text;
  }
  std::string Stderr() {
    std::string s;
    ReadWhole((dir_ / "stderr.txt").string(), s);
    return s;
  }
  fs::path dir_;
};

TEST_F(GeneratorRun, WritesTheSameCompleteFilesAsTheBuild) {
  ASSERT_EQ(Run(dir_ / "out", DROPHAVEN_TEST_ASSETS_DIR), 0) << Stderr();
  for (const char* name : GameFiles) {
    std::string fresh;
    // Insisting on a successful read matters: GameFile gives an empty string for a missing file,
    // and two missing files would compare equal.
    ASSERT_TRUE(ReadWhole((dir_ / "out" / name).string(), fresh)) << name;
    EXPECT_EQ(fresh, GameFile(name)) << name << " differs between two runs";
  }
  // Nothing but the game's files is left behind.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir_ / "out")) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, GameFileCount);
}

TEST_F(GeneratorRun, TurnsEveryLineEndIntoCrLf) {
  // One line for each kind of ending: LF, CR LF, CR alone and none at all. The CR LF must count
  // once, or a blank line would appear after "second".
  WriteHelp("first\nsecond\r\nthird\rlast");
  ASSERT_EQ(Run(dir_ / "out", dir_ / "src"), 0) << Stderr();
  std::string help;
  ASSERT_TRUE(ReadWhole((dir_ / "out" / "help.txt").string(), help));
  EXPECT_EQ(help, "first\r\nsecond\r\nthird\r\nlast\r\n");
}

TEST_F(GeneratorRun, RefusesABadHelpTextAndWritesNothing) {
  struct Case {
    const char* Why;
    std::string Text;
    const char* Message;
  };
  const Case cases[] = {
      {"a line too long", "short\n" + std::string(80, 'x') + "\n", "line 2"},
      {"too many lines", [] {
         std::string s;
         for (int i = 0; i < 245; ++i) s += "line\n";
         return s;
       }(), "line 245"},
      {"a byte that is not ASCII", "caf\xc3\xa9\n", "line 1"},
      {"a tab", "a\tb\n", "line 1"},
  };
  for (const Case& c : cases) {
    // Starting each case with an empty folder ties the emptiness check below to that case alone.
    fs::remove_all(dir_ / "out");
    fs::create_directories(dir_ / "out");
    WriteHelp(c.Text);
    EXPECT_NE(Run(dir_ / "out", dir_ / "src"), 0) << c.Why;
    EXPECT_NE(Stderr().find(c.Message), std::string::npos) << c.Why << ": " << Stderr();
    EXPECT_TRUE(fs::is_empty(dir_ / "out")) << c.Why;
  }
}

TEST_F(GeneratorRun, FailsWhenItCannotReadOrWrite) {
  // This text is valid, so in the second run below only the output folder can be the cause of
  // failure.
  WriteHelp("help\n");
  // No help text in the source folder.
  EXPECT_NE(Run(dir_ / "out", dir_ / "nowhere"), 0);
  EXPECT_NE(Stderr().find("cannot read"), std::string::npos) << Stderr();
  // An output folder that does not exist.
  EXPECT_NE(Run(dir_ / "missing" / "folder", dir_ / "src"), 0);
  EXPECT_NE(Stderr().find("cannot write"), std::string::npos) << Stderr();
}

}  // namespace
