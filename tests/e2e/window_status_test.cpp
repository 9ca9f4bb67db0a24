// What the real window tells the player beside the picture, and the help by
// mouse: the title on every screen and after every end of a game, read from
// the X server as a window manager or a screen reader reads it; the help's
// text scrolled with the wheel and left with a click, each picture the
// headless runner's for the same keys; a double click on Help opens it.
#include "real_window.h"

namespace {

const std::string Menu = "Drophaven - Menu", Settings = "Drophaven - Settings",
                  Help = "Drophaven - Help - wheel or arrows scroll, click or Esc returns";

class WindowStatus : public RealWindow {
 protected:
  void ExpectTitle(const std::string& title) {
    EXPECT_TRUE(WaitFor([&] { return Title() == title; }))
        << "the title is \"" << Title() << "\", not \"" << title << "\"";
  }
  // The statuses the record noted, in order (a replay skips them).
  std::vector<std::string> NotedStatuses() const {
    std::ifstream in(PathOf("session.txt"));
    std::vector<std::string> noted;
    for (std::string line; std::getline(in, line);)
      if (line.rfind("# status: ", 0) == 0) noted.push_back(line.substr(10));
    return noted;
  }
};

// On 3 x 3 with a run of 3 at level 1: a game the player wins (three in
// column 2), one the computer wins, one drawn with the player's fifth piece.
TEST_F(WindowStatus, TheTitleSaysTheScreenWhoseTurnItIsAndHowEachGameEnded) {
  WriteSettings(3, 3, 3, 1, 0);
  StartGame();
  EXPECT_EQ(Title(), "Drophaven") << "the intro";
  ClickAt(Nowhere);
  ExpectTitle(Menu);
  ClickAt(SettingsButton);
  ExpectTitle(Settings);
  ClickAt(HelpButton);
  ExpectTitle(Help);
  Key("Escape");
  ExpectTitle(Settings);
  ClickAt(BackButton);
  ExpectTitle(Menu);

  const std::string turn = "Your turn (3 x 3, three in a row, level 1)",
                    moving = "The computer is moving (3 x 3, three in a row, level 1)";
  std::vector<std::string> expected = {"Menu", "Settings",
                                       "Help - wheel or arrows scroll, click or Esc returns",
                                       "Settings", "Menu"};
  const struct {
    std::vector<int> Columns;
    const char* End;
  } games[] = {{{1, 3, 2, 2, 2}, "You won"}, {{1, 1, 2}, "The computer won"}, {{1, 2, 3, 1, 2}, "Draw"}};
  for (const auto& game : games) {
    ClickAt(PlayButton);
    ExpectTitle("Drophaven - " + turn);
    expected.push_back(turn);
    for (size_t i = 0; i < game.Columns.size(); ++i) {
      ClickAt({140 + 20 * (game.Columns[i] - 1) + 10, 40});
      // The player's last move ends a won and a drawn game; the computer's
      // reply ends the lost one.
      const bool last = i + 1 == game.Columns.size();
      if (!last || game.End == std::string("The computer won")) {
        expected.push_back(moving);
        if (!last) expected.push_back(turn);
      }
    }
    ExpectTitle(std::string("Drophaven - ") + game.End);
    expected.push_back(game.End);
    ClickAt(BackButton);
    ExpectTitle(Menu);
    expected.push_back("Menu");
  }
  Key("Escape");
  const Ending end = WaitForEnd();
  EXPECT_EQ(end.Code, 0) << end.Err;
  EXPECT_EQ(NotedStatuses(), expected);
}

// Three notches towards the player and one back show lines 3 to 26, as Down
// three times and Up once do; a click leaves the help as Esc does and is no
// press on the menu.
TEST_F(WindowStatus, TheHelpScrollsWithTheWheelAndAClickLeavesIt) {
  std::string text;
  for (int i = 1; i <= 60; i++) text += "Line " + std::to_string(i) + "\r\n";
  WriteText("help.txt", text);
  const RunResult run = Run(Click(Nowhere) + Click(HelpButton) +
                            "key down\nkey down\nkey down\nkey up\nscreen help.png\n"
                            "key esc\nreads 1\ndump menu.dump\nclose\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  DecodedPng help;
  ASSERT_TRUE(DecodePng(PathOf("help.png"), help));
  const Dump menu = ReadDump("menu.dump");
  ASSERT_TRUE(menu.Valid());

  StartGame();
  ClickAt(Nowhere);
  ClickAt(HelpButton);
  ExpectTitle(Help);
  for (const char* button : {"5", "5", "5", "4"}) AndWaitFor("key", [&] { Tool(std::string("click ") + button); });
  const std::vector<uint8_t> scrolled = ShownAs(help);
  EXPECT_TRUE(WaitFor([&] { return Screenshot() == scrolled; })) << "the scrolled help is not the runner's";
  const int presses = Count("down");
  AndWaitFor("key", [&] { Tool("click 1"); });
  ExpectTitle(Menu);
  const std::vector<uint8_t> back = ShownAs(menu);
  EXPECT_TRUE(WaitFor([&] { return Screenshot() == back; })) << "the menu after the help is not the runner's";
  EXPECT_EQ(Count("down"), presses) << "the click on the help reached the menu";
  const std::vector<std::string> script = Recorded();
  const auto esc = std::find(script.begin(), script.end(), "key esc");
  ASSERT_GE(esc - script.begin(), 4) << "the record holds no Esc after four keys";
  EXPECT_EQ(std::vector<std::string>(esc - 4, esc + 1),
            (std::vector<std::string>{"key down", "key down", "key down", "key up", "key esc"}))
      << "the record holds the keys the wheel and the click gave";
  Key("Escape");
  EXPECT_EQ(WaitForEnd().Code, 0);
}

// A player who double-clicks Help reads the help: the second press lands on
// its text screen and leaves nothing there, so the Down key after it
// scrolls the help a line, as in the runner.
TEST_F(WindowStatus, ADoubleClickOnHelpLeavesTheHelpOpen) {
  std::string text;
  for (int i = 1; i <= 60; i++) text += "Line " + std::to_string(i) + "\r\n";
  WriteText("help.txt", text);
  const RunResult run = Run(Click(Nowhere) + Click(HelpButton) + "key down\nscreen help.png\nclose\n");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  DecodedPng help;
  ASSERT_TRUE(DecodePng(PathOf("help.png"), help));

  StartGame();
  ClickAt(Nowhere);
  ExpectTitle(Menu);
  PointerTo(HelpButton);
  Tool("click --repeat 2 --delay 50 1");
  ExpectTitle(Help);
  Key("Down");   // taken after both presses
  ASSERT_EQ(Title(), Help) << "the double click left the help";
  const std::vector<uint8_t> scrolled = ShownAs(help);
  EXPECT_TRUE(WaitFor([&] { return Screenshot() == scrolled; })) << "the help is not the runner's after Down";
  AndWaitFor("key", [&] { Tool("click 1"); });
  ExpectTitle(Menu);
  Key("Escape");
  EXPECT_EQ(WaitForEnd().Code, 0);
}

}  // namespace
