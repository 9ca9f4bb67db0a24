// The game in its real window on a virtual X display, driven by real pointer
// and key events. The window records its session (--record), and the tests
// wait on that record, which grows as the game takes each input, and on what
// the window shows: every wait is a bounded poll for something to appear,
// never a measurement of speed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "e2e_fixture.h"
#include "x11_shot.h"

namespace {

std::string Capture(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

// The window program and the display it plays on. DROPHAVEN_WINDOW_PROGRAM
// names another window program (the Windows build's, run under Wine), and
// DROPHAVEN_WINDOW_DISPLAY a display already running (the one Wine's
// desktop is on); otherwise the SDL window on an X server of the test's own.
const char* WindowProgram() {
  const char* program = std::getenv("DROPHAVEN_WINDOW_PROGRAM");
  return program != nullptr && program[0] != '\0' ? program : DROPHAVEN_WINDOW;
}

class RealWindow : public E2e {
 protected:
  void SetUp() override {
    E2e::SetUp();
    if (const char* display = std::getenv("DROPHAVEN_WINDOW_DISPLAY");
        display != nullptr && display[0] != '\0') {
      Display = display;
      return;
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    XServer = fork();
    if (XServer == 0) {
      close(fds[0]);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      std::string fd = std::to_string(fds[1]);
      execl(XVFB_PROGRAM, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24",
            "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    char number[16] = {};
    ssize_t got = read(fds[0], number, sizeof number - 1);
    close(fds[0]);
    ASSERT_GT(got, 0) << "Xvfb did not start";
    Display = ":" + std::string(number, number + got - (number[got - 1] == '\n'));
  }

  void TearDown() override {
    if (Game > 0) {
      kill(Game, SIGKILL);
      waitpid(Game, nullptr, 0);
    }
    if (XServer > 0) {
      kill(XServer, SIGTERM);
      waitpid(XServer, nullptr, 0);
    }
    E2e::TearDown();
  }

  // Starts the game in the scratch folder, recording into session.txt, and
  // waits for its window. Under the sanitizers, leaks count only when asked.
  void StartGame(bool checkLeaks = false) {
    Tool("mousemove 1590 1190");   // the pointer starts outside the window
    Game = fork();
    if (Game == 0) {
      if (chdir(Dir.c_str()) != 0) _exit(126);
      freopen("stdout.txt", "w", stdout);
      freopen("stderr.txt", "w", stderr);
      setenv("DISPLAY", Display.c_str(), 1);
      setenv("SDL_VIDEODRIVER", "x11", 1);
      // Under the sanitizers: the system libraries SDL brings in (D-Bus, the
      // display's drivers) keep allocations to the end of the process. The
      // headless runs keep leak checking for the game's own code.
      const char* asan = getenv("ASAN_OPTIONS");
      std::string options = std::string(asan != nullptr ? asan : "") + (checkLeaks ? "" : ":detect_leaks=0");
      setenv("ASAN_OPTIONS", options.c_str(), 1);
      execl(WindowProgram(), "drophaven", "--record", "session.txt", static_cast<char*>(nullptr));
      _exit(127);
    }
    // Slow on a loaded machine: a sanitizer build starting beside other tests.
    ASSERT_TRUE(WaitFor([&] { return FindWindow(); }, 60)) << "no game window within 60 s";
  }

  // Polls until the condition holds, for at most the given time and no
  // longer than the game runs. Once the test has given up on a wait (a fatal
  // failure), every later wait gives up at once: the test ends within the
  // one deadline instead of waiting out each of the rest in turn.
  bool WaitFor(const std::function<bool()>& condition, int seconds = 20) {
    if (HasFatalFailure()) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
      if (condition()) return true;
      if (Game > 0 && !GameRuns()) {
        if (condition()) return true;
        ADD_FAILURE() << "the game ended while the test waited: " << EndOfGame();
        return false;
      }
      if (std::chrono::steady_clock::now() >= until) return false;
      usleep(20000);
    }
  }

  std::string Tool(const std::string& arguments) const {
    return Capture("DISPLAY=" + Display + " " XDOTOOL_PROGRAM " " + arguments + " 2>/dev/null");
  }

  bool FindWindow() {
    WindowId = Tool("search --onlyvisible --name '^Drophaven$' | head -n 1");
    while (!WindowId.empty() && WindowId.back() == '\n') WindowId.pop_back();
    return !WindowId.empty() && ReadGeometry();
  }

  bool ReadGeometry() {
    std::string geometry = Tool("getwindowgeometry --shell " + WindowId);
    auto value = [&](const std::string& key) {
      size_t at = geometry.find(key + "=");
      return at == std::string::npos ? 0 : std::atoi(geometry.c_str() + at + key.size() + 1);
    };
    Width = value("WIDTH");
    Height = value("HEIGHT");
    // The picture keeps its 4:3 shape inside the window, centred.
    if (Width * 3 > Height * 4) {
      PictureW = Height * 4 / 3, PictureH = Height;
    } else {
      PictureW = Width, PictureH = Width * 3 / 4;
    }
    PictureX = (Width - PictureW) / 2;
    PictureY = (Height - PictureH) / 2;
    return Width > 0 && Height > 0;
  }

  // The window pixels that show picture pixel v along an axis, by the one
  // scaling rule (window pixel w shows floor(w * size / extent)): the first,
  // the last, and the one the tests point at, in the middle.
  static int FirstShowing(int v, int size, int extent) {
    return int((int64_t(v) * extent + size - 1) / size);
  }
  static int LastShowing(int v, int size, int extent) { return FirstShowing(v + 1, size, extent) - 1; }
  int WindowX(int x) const {
    return PictureX + (FirstShowing(x, 320, PictureW) + LastShowing(x, 320, PictureW)) / 2;
  }
  int WindowY(int y) const {
    return PictureY + (FirstShowing(y, 200, PictureH) + LastShowing(y, 200, PictureH)) / 2;
  }

  // ---- the session as the game took it ----------------------------------

  std::vector<std::string> Recorded() const {
    std::ifstream in(PathOf("session.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
  }
  int Count(const std::string& word) const {
    int n = 0;
    for (const std::string& line : Recorded())
      n += line == word || line.rfind(word + " ", 0) == 0;
    return n;
  }
  // Runs the action and waits until the game has taken one more input of
  // that kind.
  void AndWaitFor(const std::string& word, const std::function<void()>& action) {
    if (HasFatalFailure()) return;   // given up already: said once
    const int before = Count(word);
    action();
    ASSERT_TRUE(WaitFor([&] { return Count(word) > before; }))
        << "the game did not take the " << word << " within 20 s; it took:\n" << [&] {
             std::string all;
             for (const std::string& line : Recorded()) all += line + "\n";
             return all;
           }();
  }

  // ---- the player's hands ------------------------------------------------

  void PointerTo(Point p) {
    Tool("mousemove --window " + WindowId + " " + std::to_string(WindowX(p.X)) + " " +
         std::to_string(WindowY(p.Y)));
  }
  void PointerToWindow(int x, int y) {
    Tool("mousemove --window " + WindowId + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void Press() { AndWaitFor("down", [&] { Tool("mousedown 1"); }); }
  void Release() { AndWaitFor("up", [&] { Tool("mouseup 1"); }); }
  // A press and a release at picture point p; the move, when there is one,
  // reaches the game before the press.
  void ClickAt(Point p) {
    PointerTo(p);
    Press();
    Release();
  }
  // A key the game reads; a fence too: everything before it was taken.
  void Key(const std::string& key) { AndWaitFor("key", [&] { Tool("key " + key); }); }

  // ---- what the window shows ------------------------------------------------

  std::vector<uint8_t> Screenshot() {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    if (!TakeWindowShot(Display, std::strtoul(WindowId.c_str(), nullptr, 10), width, height,
                        rgb) ||
        width != Width || height != Height)
      return {};
    return rgb;
  }

  // Share of the sprite's visible pixels that show in the window in the
  // colours of the game palette, the sprite drawn at picture point (x, y).
  double SpriteShare(const std::vector<uint8_t>& shot, int sprite, int x, int y) const {
    static const std::vector<uint8_t> sheet = GameFile("pictures.dph");
    static const std::vector<uint8_t> palette = PaletteFile("palette.dph");
    if (shot.size() != static_cast<size_t>(Width * Height * 3)) return 0;
    const Rect r = SpriteRect(sprite);
    int seen = 0, matched = 0;
    for (int row = 0; row < r.H; row++)
      for (int col = 0; col < r.W; col++) {
        uint8_t p = sheet[(r.Y + row) * 320 + r.X + col];
        if (p == 0 || x + col < 0 || x + col > 319 || y + row < 0 || y + row > 199) continue;
        size_t at = (static_cast<size_t>(WindowY(y + row)) * Width + WindowX(x + col)) * 3;
        bool same = true;
        for (int k = 0; k < 3; k++)
          same = same && std::abs(shot[at + k] - palette[3 * p + k] * 255 / 63) <= 8;
        seen++;
        matched += same;
      }
    return seen == 0 ? 0 : static_cast<double>(matched) / seen;
  }
  // Waits until the window shows every one of the sprites at its place (the
  // callers' failures name the sprites: number, x, y).
  bool Shows(std::initializer_list<std::array<int, 3>> sprites, int seconds = 10) {
    return WaitFor(
        [&] {
          const std::vector<uint8_t> shot = Screenshot();
          for (const auto& s : sprites)
            if (SpriteShare(shot, s[0], s[1], s[2]) < 0.95) return false;
          return true;
        },
        seconds);
  }

  // A dump as the window must show it: scaled by the one rule into the
  // picture's place in the window, the bars black.
  std::vector<uint8_t> ShownAs(const Dump& dump) const {
    std::vector<uint8_t> rgb(size_t(Width) * size_t(Height) * 3, 0);
    for (int y = 0; y < PictureH; ++y)
      for (int x = 0; x < PictureW; ++x) {
        const uint8_t index = dump.Pixel(int(int64_t(x) * 320 / PictureW), int(int64_t(y) * 200 / PictureH));
        uint8_t* out = &rgb[(size_t(PictureY + y) * size_t(Width) + size_t(PictureX + x)) * 3];
        for (int k = 0; k < 3; ++k) out[k] = uint8_t(dump.Registers()[3 * index + k] * 255 / 63);
      }
    return rgb;
  }

  // The window's picture read back at the middle of each of its 320 x 200
  // pixels, to compare with a dump.
  std::vector<uint8_t> PictureOf(const std::vector<uint8_t>& shot) const {
    std::vector<uint8_t> picture;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        const size_t at = (static_cast<size_t>(WindowY(y)) * Width + WindowX(x)) * 3;
        picture.insert(picture.end(), shot.begin() + at, shot.begin() + at + 3);
      }
    return picture;
  }

  // ---- the end -----------------------------------------------------------

  struct Ending {
    bool Ended = false;
    int Code = -1;
    std::string Out, Err;
  };
  // Whether the game still runs; once it has ended, its status is kept.
  bool GameRuns() {
    if (Game <= 0 || waitpid(Game, &GameStatus, WNOHANG) != Game) return Game > 0;
    Game = -1;
    return false;
  }
  std::string EndOfGame() const {
    std::ifstream in(PathOf("stderr.txt"));
    const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const int code = WIFEXITED(GameStatus) ? WEXITSTATUS(GameStatus) : 128 + WTERMSIG(GameStatus);
    return "exit code " + std::to_string(code) + ", stderr:\n" + err;
  }
  Ending WaitForEnd() {
    Ending end;
    end.Ended = WaitFor([&] { return !GameRuns(); });
    EXPECT_TRUE(end.Ended) << "the game did not end within 20 s";
    if (!end.Ended) return end;
    end.Code = WIFEXITED(GameStatus) ? WEXITSTATUS(GameStatus) : -1;
    auto slurp = [&](const std::string& name) {
      std::ifstream in(PathOf(name));
      return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    end.Out = slurp("stdout.txt");
    end.Err = slurp("stderr.txt");
    return end;
  }
  pid_t XServer = -1, Game = -1;
  int GameStatus = 0;
  std::string Display, WindowId;
  int Width = 0, Height = 0, PictureX = 0, PictureY = 0, PictureW = 0, PictureH = 0;
};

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
    std::ostringstream text;
    for (const std::string& line : script) text << line << "\n";
    Remove("data.dph");   // as at the session's start
    const RunResult replay = Run(text.str());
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
      for (const int x : {PictureX + LastShowing(edge - 1, 320, PictureW),
                          PictureX + FirstShowing(edge, 320, PictureW)}) {
        const std::string taken = "mouse " + std::to_string(int64_t(x - PictureX) * 320 / PictureW) +
                                  " " + std::to_string(atY);
        PointerToWindow(x, middleY);
        ASSERT_TRUE(WaitFor([&] { return !Recorded().empty() && Recorded().back() == taken; }, 10))
            << what << ": at window x " << x << " the game did not take " << taken;
      }
    }
    for (const int edge : {1, 77, 199}) {
      for (const int y : {PictureY + LastShowing(edge - 1, 200, PictureH),
                          PictureY + FirstShowing(edge, 200, PictureH)}) {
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
  std::ostringstream text;
  for (const std::string& line : script) text << line << "\n";
  Remove("data.dph");   // as at the session's start
  const RunResult replay = Run(text.str());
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
