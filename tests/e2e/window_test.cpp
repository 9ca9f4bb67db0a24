// The game in its real window on a virtual X display, driven by real pointer
// and key events. The window records its session (--record), and the tests
// wait on that record, which grows as the game takes each input, and on what
// the window shows: every wait is a bounded poll for something to appear,
// never a measurement of speed.
#include <algorithm>
#include <array>

#include "real_window.h"

namespace {

const std::string SignOff = std::string(SignOff1) + "\n" + SignOff2 + "\n";

// Picture places of the sprites the tests look for.
constexpr std::array<int, 3> SettingsNormal{16, 10, 140}, PlayNormal{14, 250, 170},
    CreditsNormal{23, 200, 50}, ColumnsLabel{20, 20, 20}, BackInGame{18, 250, 170};

TEST_F(RealWindow, APieceDroppedWithTheRealPointerShowsInTheWindow) {
  WriteSettings(3, 3, 3, 1, 0);
  StartGame();
  ClickAt(Nowhere);       // ends the intro
  ClickAt(PlayButton);
  ClickAt({150, 40});     // over column 1 of the 3 x 3 board at x 140..199
  // Column 1's bottom cell, at (140, 110), holds the human's piece.
  ASSERT_TRUE(Shows({{1, 140, 110}, {3, 160, 110}, BackInGame}));
  ClickAt(BackButton);
  ClickAt(QuitButton);
  const Ending end = WaitForEnd();
  ASSERT_TRUE(end.Ended) << "the game did not end";
  EXPECT_EQ(end.Code, 0) << end.Err;
  EXPECT_EQ(end.Out, SignOff);
  EXPECT_EQ(ReadSettings(), (std::vector<int>{3, 3, 3, 1, 0}));
}

// The credits hold the game's pointer in the corner; an ordinary click that
// does not move the mouse must leave them for the settings, not land on the
// Credits button again.
TEST_F(RealWindow, AnOrdinaryClickLeavesTheCreditsForTheSettings) {
  StartGame();
  ClickAt(Nowhere);
  ClickAt(SettingsButton);
  ASSERT_TRUE(Shows({CreditsNormal, ColumnsLabel}));
  ClickAt(CreditsButton);
  ASSERT_TRUE(WaitFor([&] { return SpriteShare(Screenshot(), 23, 200, 50) < 0.5; }))
      << "the credits never showed";
  Press();   // the pointer is not moved: the button goes down and up in place
  Release();
  ASSERT_TRUE(Shows({CreditsNormal, ColumnsLabel})) << "the credits opened again";
  Key("x");
  ASSERT_TRUE(Shows({CreditsNormal, ColumnsLabel}));
  EXPECT_TRUE(GameRuns());
}

// With bars above and below the picture, a press in a bar is no press on the
// nearest edge of the picture: not on Help, not on Quit.
TEST_F(RealWindow, APressInTheBarsAroundThePictureIsIgnored) {
  StartGame();
  ClickAt(Nowhere);
  Tool("windowmove " + WindowId + " 0 0");
  Tool("windowsize " + WindowId + " 600 760");   // the picture 600 x 450, bars of 155
  ASSERT_TRUE(WaitFor([&] { return ReadGeometry() && Width == 600 && Height == 760; }))
      << "the window did not become 600 x 760";
  ASSERT_TRUE(Shows({SettingsNormal, PlayNormal}));
  for (int x : {WindowX(290), WindowX(310)}) {   // over Help, over Quit
    PointerToWindow(x, PictureY / 2);
    Tool("mousedown 1");
    Tool("mouseup 1");
    Key("x");   // every event before the key has been taken
  }
  EXPECT_EQ(Count("down"), 1) << "only the intro's press counted";
  ASSERT_TRUE(Shows({SettingsNormal, PlayNormal}));
  EXPECT_TRUE(GameRuns());
  // A press on the picture that is let go in a bar still lets go.
  PointerTo(Nowhere);
  Press();
  PointerToWindow(WindowX(160), PictureY + PictureH + 40);
  Release();
  Key("Escape");
  const Ending end = WaitForEnd();
  EXPECT_EQ(end.Code, 0);
  EXPECT_EQ(end.Out, SignOff);
}

// Three clicks 20 ms apart are three presses: three pieces of the player's,
// each answered by the computer.
TEST_F(RealWindow, EveryQuickClickDropsAPiece) {
  WriteSettings(7, 6, 4, 1, 0);
  StartGame();
  ClickAt(Nowhere);
  ClickAt(PlayButton);
  ASSERT_TRUE(Shows({{3, 100, 140}, {3, 220, 140}}));
  PointerTo({110, 60});   // column 1
  const int ups = Count("up");
  Tool("click --repeat 3 --delay 20 1");
  ASSERT_TRUE(WaitFor([&] { return Count("up") == ups + 3; })) << "the game did not take three releases";
  // Column 1 holds the player's three pieces at the bottom (rows 1 to 3).
  ASSERT_TRUE(Shows({{1, 100, 140}, {1, 100, 120}, {1, 100, 100}}));
  EXPECT_EQ(Count("down"), 5);
}

// Without a window manager nobody grants a full screen; the picture must
// still fit the window the X server really shows, both ways.
TEST_F(RealWindow, AltEnterWithoutAWindowManagerShowsTheWholePicture) {
  StartGame();
  ClickAt(Nowhere);
  ASSERT_TRUE(Shows({SettingsNormal, PlayNormal}));
  int screenWidth = 0, screenHeight = 0;
  std::istringstream(Tool("getdisplaygeometry")) >> screenWidth >> screenHeight;
  ASSERT_GT(screenWidth, 0);
  Tool("key alt+Return");
  ASSERT_TRUE(WaitFor([&] {
    return ReadGeometry() && Width == screenWidth && Height == screenHeight;
  })) << "the window did not cover the screen";
  ASSERT_TRUE(Shows({SettingsNormal, PlayNormal, {6, 300, 0}}));
  Tool("key alt+Return");
  ASSERT_TRUE(WaitFor([&] { return ReadGeometry() && Width == 960 && Height == 720; }))
      << "the window did not come back to 960 x 720";
  ASSERT_TRUE(Shows({SettingsNormal, PlayNormal, {6, 300, 0}}));
  Key("Escape");
  EXPECT_EQ(WaitForEnd().Code, 0);
}

// Another program destroys the window: the game ends as when it is closed,
// with its settings saved, instead of dying on an X error.
TEST_F(RealWindow, AWindowDestroyedFromOutsideEndsLikeAClose) {
  WriteSettings(8, 7, 5, 2, 1);
  StartGame();
  ClickAt(Nowhere);
  ASSERT_TRUE(Shows({SettingsNormal, PlayNormal}));
  Remove("data.dph");
  Tool("windowclose " + WindowId);
  const Ending end = WaitForEnd();
  ASSERT_TRUE(end.Ended);
  EXPECT_EQ(end.Code, 0) << end.Err;
  EXPECT_EQ(end.Out, SignOff);
  EXPECT_EQ(ReadSettings(), (std::vector<int>{8, 7, 5, 2, 1}));
}

// The end of the desktop session (logging out, shutting down, closing the
// terminal the game was started from) closes the window: the settings the
// player changed are saved, the sign-off is written, and the record ends
// with the close, so that it replays to the same end.
TEST_F(RealWindow, TheEndOfTheDesktopSessionEndsTheGameLikeAClose) {
  if (std::getenv("DROPHAVEN_WINDOW_PROGRAM") != nullptr)
    GTEST_SKIP() << "signals end a POSIX desktop session; Windows sends its window a message";
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    Remove("data.dph");
    Remove("session.txt");   // a new record grows as the game takes each input
    StartGame();
    ClickAt(Nowhere);
    ClickAt(SettingsButton);
    ASSERT_TRUE(Shows({CreditsNormal, ColumnsLabel}));
    ClickAt(ColumnsDown);   // 7 columns to 6
    kill(Game, signal);
    const Ending end = WaitForEnd();
    ASSERT_TRUE(end.Ended) << "the game did not end";
    EXPECT_EQ(end.Code, 0) << end.Err;
    EXPECT_EQ(end.Out, SignOff);
    EXPECT_EQ(ReadSettings(), (std::vector<int>{6, 6, 4, 1, 0}));
    std::vector<std::string> script = Recorded();
    ASSERT_FALSE(script.empty());
    EXPECT_EQ(script.back(), "close");
    const RunResult replay = Replay(script);
    EXPECT_EQ(replay.ExitCode, 0) << replay.Err;
    EXPECT_EQ(replay.Out, SignOff);
    EXPECT_EQ(ReadSettings(), (std::vector<int>{6, 6, 4, 1, 0}));
  }
}

// At sizes below and above twice the picture's, with bars beside it and
// above and below: the window shows exactly the headless runner's picture
// scaled by the one rule (every window does, so all show the same pixels),
// and the pointer on a window pixel is on the picture pixel shown there: on
// either side of an edge between two picture pixels, the game takes the
// pixel that side shows.
TEST_F(RealWindow, AtEverySizeTheWindowShowsThePictureByTheRuleAndThePointerIsOnThePixelShown) {
  ASSERT_EQ(Run("dump intro.dump\nclose\n").ExitCode, 0);
  const Dump intro = ReadDump("intro.dump");
  ASSERT_TRUE(intro.Valid());
  StartGame();
  Tool("windowmove " + WindowId + " 0 0");
  const struct {
    int Width, Height;
  } sizes[] = {{1001, 637}, {500, 375}, {1366, 768}, {600, 700}};
  for (const auto& size : sizes) {
    const std::string what = std::to_string(size.Width) + "x" + std::to_string(size.Height);
    Tool("windowsize " + WindowId + " " + std::to_string(size.Width) + " " +
         std::to_string(size.Height));
    ASSERT_TRUE(WaitFor([&] { return ReadGeometry() && Width == size.Width && Height == size.Height; }))
        << what << ": the window is " << Width << "x" << Height;
    const std::vector<uint8_t> expected = ShownAs(intro);
    std::vector<uint8_t> shot;
    const bool same = WaitFor([&] { return (shot = Screenshot()) == expected; });
    int differ = 0;
    for (size_t i = 0; i < shot.size() && i < expected.size(); i += 3)
      differ += shot[i] != expected[i] || shot[i + 1] != expected[i + 1] || shot[i + 2] != expected[i + 2];
    ASSERT_TRUE(same) << what << ": " << differ << " window pixels unlike the rule's";
    const int middleX = PictureX + PictureW / 2, middleY = PictureY + PictureH / 2;
    const int atX = int(int64_t(middleX - PictureX) * 320 / PictureW);
    const int atY = int(int64_t(middleY - PictureY) * 200 / PictureH);
    for (const int edge : {1, 100, 161, 250, 319}) {
      for (const int x : {PictureX + LastWindowPixel(edge - 1, 320, PictureW),
                          PictureX + FirstWindowPixel(edge, 320, PictureW)}) {
        const std::string taken = "mouse " + std::to_string(int64_t(x - PictureX) * 320 / PictureW) +
                                  " " + std::to_string(atY);
        PointerToWindow(x, middleY);
        ASSERT_TRUE(WaitFor([&] { return !Recorded().empty() && Recorded().back() == taken; }, 10))
            << what << ": at window x " << x << " the game did not take " << taken;
      }
    }
    for (const int edge : {1, 77, 199}) {
      for (const int y : {PictureY + LastWindowPixel(edge - 1, 200, PictureH),
                          PictureY + FirstWindowPixel(edge, 200, PictureH)}) {
        const std::string taken = "mouse " + std::to_string(atX) + " " +
                                  std::to_string(int64_t(y - PictureY) * 200 / PictureH);
        PointerToWindow(middleX, y);
        ASSERT_TRUE(WaitFor([&] { return !Recorded().empty() && Recorded().back() == taken; }, 10))
            << what << ": at window y " << y << " the game did not take " << taken;
      }
    }
  }
  Key("Escape");   // the intro ends, and the menu takes the key: the end
  EXPECT_EQ(WaitForEnd().Code, 0);
}

// A developer who runs the sanitizer build of the window by hand sees the
// truth at its end: what the system's own libraries keep to the end of the
// process (D-Bus) is no leak of the game's, and a normal end is exit code 0.
TEST_F(RealWindow, UnderTheSanitizersANormalEndIsANormalEnd) {
#ifndef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "for the sanitizer build";
#endif
  if (std::getenv("DROPHAVEN_WINDOW_PROGRAM") != nullptr) GTEST_SKIP() << "for the SDL window";
  StartGame(true);
  ClickAt(Nowhere);
  ASSERT_TRUE(Shows({SettingsNormal, PlayNormal}));
  Key("Escape");
  const Ending end = WaitForEnd();
  ASSERT_TRUE(end.Ended);
  EXPECT_EQ(end.Code, 0) << end.Err;
  EXPECT_EQ(end.Out, SignOff);
  EXPECT_EQ(end.Err.find("LeakSanitizer"), std::string::npos) << end.Err;
}

// A whole session in the window, recorded, then played by the headless
// runner in a copy of the same game folder: the same last picture, the same
// console lines, exit code and settings.
TEST_F(RealWindow, ARecordedSessionReplaysHeadlessToTheSameEnd) {
  StartGame();
  ClickAt(Nowhere);
  ClickAt(SettingsButton);
  ASSERT_TRUE(Shows({CreditsNormal, ColumnsLabel}));
  for (int i = 0; i < 3; ++i) ClickAt(ColumnsDown);   // 7 columns to 4
  for (int i = 0; i < 2; ++i) ClickAt(RowsDown);      // 6 rows to 4
  ClickAt(WinLengthDown);                             // a run of 3
  ClickAt(CreditsButton);
  ClickAt(Nowhere);                                   // back from the credits
  ClickAt(HelpButton);
  Key("Next");
  Key("Down");
  Key("Escape");
  ClickAt(BackButton);
  ClickAt(PlayButton);
  // On 4 x 4 with a run of 3, these moves lose: the computer's run lights up.
  for (int column : {1, 2, 1, 2}) ClickAt({110 + 20 * column, 100});
  ASSERT_TRUE(WaitFor([&] {
    const std::vector<uint8_t> shot = Screenshot();
    for (int x = 120; x < 200; x += 20)
      for (int y = 60; y < 140; y += 20)
        if (SpriteShare(shot, 4, x, y) > 0.95) return true;
    return false;
  })) << "no winning line";
  ClickAt(BackButton);
  PointerTo(QuitButton);
  Press();
  std::vector<uint8_t> shot;
  ASSERT_TRUE(WaitFor([&] {
    shot = Screenshot();
    return SpriteShare(shot, 7, 300, 0) > 0.5 && SpriteShare(shot, 6, 300, 0) < 0.5;
  })) << "Quit never lit up";
  const std::vector<uint8_t> last = PictureOf(shot);
  Release();
  const Ending end = WaitForEnd();
  ASSERT_TRUE(end.Ended);
  EXPECT_EQ(end.Code, 0) << end.Err;
  EXPECT_EQ(end.Out, SignOff);
  const std::vector<int> settings = ReadSettings();
  EXPECT_EQ(settings, (std::vector<int>{4, 4, 3, 1, 0}));

  // The replay: a dump where the window's last picture was, before the release.
  std::vector<std::string> script = Recorded();
  const auto release = std::find(script.rbegin(), script.rend(), "up");
  ASSERT_NE(release, script.rend());
  script.insert(release.base() - 1, "dump last.dump");
  const RunResult replay = Replay(script);
  EXPECT_EQ(replay.ExitCode, 0) << replay.Err;
  EXPECT_EQ(replay.Out, SignOff);
  EXPECT_EQ(ReadSettings(), settings);
  const Dump dump = ReadDump("last.dump");
  ASSERT_TRUE(dump.Valid());
  ASSERT_EQ(last.size(), size_t(320 * 200 * 3));
  int differ = 0;
  for (int i = 0; i < 64000; ++i)
    for (int k = 0; k < 3; ++k)
      differ += last[3 * i + k] != dump.Registers()[3 * dump.Bytes[i] + k] * 255 / 63;
  EXPECT_EQ(differ, 0) << "components of the window's last picture unlike the replay's";
}

}  // namespace
