// The help viewer, seen through the text screen.
#include "e2e_fixture.h"

namespace {

using Help = E2e;

// These 61 characters are the 61 columns whose attributes the first test checks on row 25, so the
// two change together.
const std::string Status = "Use arrow keys to move the help-page. Esc quits to Drophaven.";

// The text may have at most 80 characters: the subtraction is unsigned, so 81 would wrap to a huge
// count and the string constructor would throw.
std::string Padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
const std::string BlankRow(80, ' ');

std::string Numbered(int count) {
  std::string text;
  for (int i = 1; i <= count; i++) text += "Line " + std::to_string(i) + "\r\n";
  return text;
}

// Opens the viewer from the main menu, presses the keys with a text
// screenshot after each group, then Esc and Quit.
std::string HelpSession(const std::vector<std::string>& keyGroups) {
  std::string script = IntroByKey() + Click(HelpButton) + "text t0\n";
  // Group i is followed by screen t(i+1), because t0 is taken before any key. Keys sharing a group
  // go in one command, so the screen shows just the page after the last of them.
  for (size_t i = 0; i < keyGroups.size(); i++)
    script += "key " + keyGroups[i] + "\ntext t" + std::to_string(i + 1) + "\n";
  return script + "key esc\n" + MoveTo(Nowhere) + Dumps("menu") + Click(QuitButton);
}

// Rows past the end of the list must be blank, so an empty list asks for an empty page.
// ASSERT_TRUE needs a void function, and when it fails it leaves this helper but not the calling
// test.
void ExpectRows(const TextScreen& t, const std::vector<std::string>& rows) {
  ASSERT_TRUE(t.Valid());
  for (int row = 1; row <= 24; row++) {
    std::string expected = row <= static_cast<int>(rows.size()) ? Padded(rows[row - 1]) : BlankRow;
    EXPECT_EQ(t.Row(row), expected) << "row " << row;
  }
  EXPECT_EQ(t.Row(25).substr(0, Status.size()), Status);
}

TEST_F(Help, AMissingFileIsCreatedWithOneLineAndShown) {
  Remove("help.txt");
  RunResult r = Run(HelpSession({}));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  TextScreen t = ReadTextScreen("t0");
  ExpectRows(t, {"No help available!"});
  for (int column = 1; column <= 80; column++) EXPECT_EQ(t.Attr(column, 1), 0x0A) << column;
  for (int column = 1; column <= 61; column++) EXPECT_EQ(t.Attr(column, 25), 0x0D) << column;
  std::vector<uint8_t> file = ReadBytes("help.txt");
  EXPECT_EQ(std::string(file.begin(), file.end()), "No help available!\r\n");

  // A second run finds the file and leaves it as it is.
  r = Run(HelpSession({}));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  file = ReadBytes("help.txt");
  EXPECT_EQ(std::string(file.begin(), file.end()), "No help available!\r\n");
}

// The scroll position is carried from step to step, so each row of the table
// starts where the one before ended.
TEST_F(Help, TheScrollKeysMoveThePageWithinItsLimits) {
  const struct {
    const char* Keys;
    int FirstLine;
  } steps[] = {
      {"up", 1},                        // Up at the top stays there
      {"down", 2},
      {"down down up", 3},
      {"pgup", 1},                      // Page Up from 2 gives 0, not -21
      {"pgdn", 24},
      {"pgup", 1},
      {"down down down down down down down down down down pgup", 1},   // from 10
      {"pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn pgdn down down down", 211},
      {"pgdn", 221},                    // from 210: 220, not 233
      {"pgdn down", 221},
      {"up", 220},
      {"80 80 72", 220},                // capital P, P, H
      {"73 81 73", 197},                // capital I, Q, I
      {"\"hpiq\" 65 13 32", 197},       // small letters and other keys only redraw
      {"home end", 197},
  };
  WriteText("help.txt", Numbered(300));
  std::vector<std::string> groups;
  for (const auto& s : steps) groups.push_back(s.Keys);
  RunResult r = Run(HelpSession(groups));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  TextScreen top = ReadTextScreen("t0");
  ASSERT_TRUE(top.Valid());
  EXPECT_EQ(top.Row(1), Padded("Line 1"));
  EXPECT_EQ(top.Row(24), Padded("Line 24"));
  for (size_t i = 0; i < std::size(steps); i++) {
    SCOPED_TRACE(steps[i].Keys);
    TextScreen t = ReadTextScreen("t" + std::to_string(i + 1));
    ASSERT_TRUE(t.Valid());
    EXPECT_EQ(t.Row(1), Padded("Line " + std::to_string(steps[i].FirstLine)));
    EXPECT_EQ(t.Row(24), Padded("Line " + std::to_string(steps[i].FirstLine + 23)));
  }
}

TEST_F(Help, TheTextEndsAtCtrlZ) {
  // The hex escape ends at the H, which is no hex digit. A hidden word starting with a digit or a
  // letter from a to f would be read as part of the escape.
  WriteText("help.txt", "First\r\nSecond\r\n\x1aHidden\r\nAlso hidden\r\n");
  RunResult r = Run(HelpSession({"down", "pgdn pgdn"}));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  ExpectRows(ReadTextScreen("t0"), {"First", "Second"});
  ExpectRows(ReadTextScreen("t1"), {"Second"});
  // The length of the text does not limit scrolling: two pages down pass both lines and leave the
  // page blank.
  ExpectRows(ReadTextScreen("t2"), {});
}

TEST_F(Help, ShortLongAndEmptyFiles) {
  const struct {
    const char* Name;
    std::string File;
    // The 80 character line must fill its row without a blank row after it. An empty file gives a
    // blank page, not the message a missing file gets.
    std::vector<std::string> Rows;
  } cases[] = {
      {"a line of exactly 80 characters", std::string(80, 'x') + "\r\nnext\r\n",
       {std::string(80, 'x'), "next"}},
      {"an empty file", "", {}},
      {"a last line without a line end", "one\r\ntwo", {"one", "two"}},
      {"a carriage return alone ends a line", "one\rtwo\r\n", {"one", "two"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Fresh();
    WriteText("help.txt", c.File);
    RunResult r = Run(HelpSession({}));
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    ExpectRows(ReadTextScreen("t0"), c.Rows);
  }
}

TEST_F(Help, LineFeedsAloneDoNotEndLines) {
  std::string text;
  for (int i = 0; i < 100; i++) text += "word\n";
  WriteText("help.txt", text);
  RunResult r = Run(HelpSession({"down"}));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  TextScreen first = ReadTextScreen("t0");
  ASSERT_TRUE(first.Valid());
  EXPECT_EQ(first.Row(1).substr(0, 4), "word");
  // The whole file is one line, so one step down leaves nothing to show.
  ExpectRows(ReadTextScreen("t1"), {});
}

TEST_F(Help, EscReturnsToTheViewThatOpenedTheViewer) {
  for (bool settings : {false, true}) {
    SCOPED_TRACE(settings ? "settings view" : "main view");
    Fresh();
    std::string script = IntroByKey() + (settings ? Click(SettingsButton) : "") +
                         Click(HelpButton) + "key esc\n" + MoveTo(Nowhere) + Dumps("after") +
                         Click(QuitButton);
    RunResult r = Run(script);
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    Dump after = ReadDump("after");
    ASSERT_TRUE(after.Valid());
    // Sprite 20 belongs to the settings view and sprite 14, the Play button, to the main view, so
    // each run expects one and rules out the other.
    EXPECT_EQ(SpriteAt(after, 20, 20, 20), settings);
    EXPECT_EQ(SpriteAt(after, 14, 250, 170), !settings);
    EXPECT_EQ(after.Registers()[0], 0);
    std::vector<uint8_t> game = PaletteFile("palette.dph");
    // Three registers make one colour. Colour 0 is left out of the comparison with the file, and
    // its first register is expected to be 0 instead.
    EXPECT_TRUE(std::equal(game.begin() + 3, game.end(), after.Registers() + 3));
  }
}

TEST_F(Help, AHelpFileThatCannotBeReadIsReportedAndLeftAlone) {
  Remove("help.txt");
  // A directory of this name exists but cannot be read as a file, which sets this case apart from
  // the missing file that gets created.
  std::filesystem::create_directory(PathOf("help.txt"));
  RunResult r = Run(HelpSession({"down", "pgdn"}));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  for (const char* name : {"t0", "t1", "t2"}) {
    SCOPED_TRACE(name);
    ExpectRows(ReadTextScreen(name), {"The help file help.txt cannot be read."});
  }
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("help.txt")));
  EXPECT_TRUE(SpriteAt(ReadDump("menu"), 14, 250, 170));
}

}  // namespace
