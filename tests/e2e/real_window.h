// The game in its real window on a virtual X display, as the window tests
// drive it: real pointer and key events, the session record that grows as
// the game takes each input, and what the window shows. Every wait is a
// bounded poll for something to appear, never a measurement of speed.
#pragma once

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
#include "png_decode.h"
#include "window_points.h"
#include "x11_shot.h"

inline std::string Capture(const std::string& command) {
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
inline const char* WindowProgram() {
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
      execl(XVFB_PROGRAM, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-noreset",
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

  // The window pixel the tests point at for a picture pixel: the middle one
  // of those that show it.
  int WindowX(int x) const { return WindowPointFor(x, 320, PictureX, PictureW); }
  int WindowY(int y) const { return WindowPointFor(y, 200, PictureY, PictureH); }

  // The window's title as the X server holds it.
  std::string Title() const {
    std::string title = Tool("getwindowname " + WindowId);
    while (!title.empty() && title.back() == '\n') title.pop_back();
    return title;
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
  // The record played again by the headless runner, from the session's
  // start (no settings file yet).
  RunResult Replay(const std::vector<std::string>& script) {
    std::string text;
    for (const std::string& line : script) text += line + "\n";
    Remove("data.dph");
    return Run(text);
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

  // A picture of width x height as the window must show it: scaled by the
  // one rule into the picture's place in the window, the bars black.
  // colour(x, y, out) writes the picture's pixel (x, y) as 8-bit RGB.
  template <typename Colour>
  std::vector<uint8_t> Scaled(int width, int height, Colour colour) const {
    std::vector<uint8_t> rgb(size_t(Width) * size_t(Height) * 3, 0);
    for (int y = 0; y < PictureH; ++y)
      for (int x = 0; x < PictureW; ++x)
        colour(int(int64_t(x) * width / PictureW), int(int64_t(y) * height / PictureH),
               &rgb[(size_t(PictureY + y) * size_t(Width) + size_t(PictureX + x)) * 3]);
    return rgb;
  }
  // A dump (the graphics screen) and a screenshot of the runner's (either
  // screen) as the window must show them.
  std::vector<uint8_t> ShownAs(const Dump& dump) const {
    return Scaled(320, 200, [&](int x, int y, uint8_t* out) {
      const uint8_t index = dump.Pixel(x, y);
      for (int k = 0; k < 3; ++k) out[k] = uint8_t(dump.Registers()[3 * index + k] * 255 / 63);
    });
  }
  std::vector<uint8_t> ShownAs(const DecodedPng& png) const {
    return Scaled(png.Width, png.Height,
                  [&](int x, int y, uint8_t* out) { std::memcpy(out, png.At(x, y), 3); });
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
