// One game in the real window, on a virtual X display, driven by real
// pointer events. Every wait below is a bounded poll for something to
// appear, never a measurement of speed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "e2e_fixture.h"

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

void Pause(int milliseconds) { usleep(static_cast<useconds_t>(milliseconds) * 1000); }

template <typename Condition>
bool WaitFor(Condition condition, int seconds) {
  for (int i = 0; i < seconds * 10; i++) {
    if (condition()) return true;
    Pause(100);
  }
  return condition();
}

class Window : public E2e {
 protected:
  void SetUp() override {
    E2e::SetUp();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    XServer = fork();
    if (XServer == 0) {
      close(fds[0]);
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      std::string fd = std::to_string(fds[1]);
      execl(XVFB_PROGRAM, "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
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

  void StartGame() {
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
      std::string options = std::string(asan != nullptr ? asan : "") + ":detect_leaks=0";
      setenv("ASAN_OPTIONS", options.c_str(), 1);
      execl(DROPHAVEN_WINDOW, "drophaven", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  std::string Tool(const std::string& arguments) const {
    return Capture("DISPLAY=" + Display + " " XDOTOOL_PROGRAM " " + arguments + " 2>/dev/null");
  }

  bool FindWindow() {
    WindowId = Tool("search --onlyvisible --name '^Drophaven$' | head -n 1");
    while (!WindowId.empty() && WindowId.back() == '\n') WindowId.pop_back();
    if (WindowId.empty()) return false;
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

  int WindowX(int x) const { return PictureX + (2 * x + 1) * PictureW / 640; }
  int WindowY(int y) const { return PictureY + (2 * y + 1) * PictureH / 400; }

  // A press and a release at picture point p, each its own pointer event.
  void ClickAt(Point p) {
    Tool("mousemove --window " + WindowId + " " + std::to_string(WindowX(p.X)) + " " +
         std::to_string(WindowY(p.Y)));
    Pause(150);
    Tool("mousedown 1");
    Pause(150);
    Tool("mouseup 1");
    Pause(300);
  }

  // The window's pixels, three bytes each.
  std::vector<uint8_t> Screenshot() const {
    std::string path = PathOf("window.rgb");
    Capture(std::string(IMPORT_PROGRAM) + " -display " + Display + " -window " + WindowId +
            " -depth 8 rgb:" + path + " 2>/dev/null");
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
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
        if (p == 0) continue;
        size_t at = (static_cast<size_t>(WindowY(y + row)) * Width + WindowX(x + col)) * 3;
        bool same = true;
        for (int k = 0; k < 3; k++)
          same = same && std::abs(shot[at + k] - palette[3 * p + k] * 255 / 63) <= 8;
        seen++;
        matched += same;
      }
    return seen == 0 ? 0 : static_cast<double>(matched) / seen;
  }

  pid_t XServer = -1, Game = -1;
  std::string Display, WindowId;
  int Width = 0, Height = 0, PictureX = 0, PictureY = 0, PictureW = 0, PictureH = 0;
};

TEST_F(Window, APieceDroppedWithTheRealPointerShowsInTheWindow) {
  WriteSettings(3, 3, 3, 1, 0);
  StartGame();
  ASSERT_TRUE(WaitFor([&] { return FindWindow(); }, 20)) << "no game window";
  Pause(300);
  ClickAt(Nowhere);       // ends the intro
  ClickAt(PlayButton);
  ClickAt({150, 40});     // over column 1 of the 3 x 3 board at x 140..199
  // Column 1's bottom cell, at (140, 110), holds the human's piece.
  std::vector<uint8_t> shot;
  EXPECT_TRUE(WaitFor(
      [&] {
        shot = Screenshot();
        return SpriteShare(shot, 1, 140, 110) > 0.95;
      },
      10));
  EXPECT_LT(SpriteShare(shot, 3, 140, 110), 0.95);   // not the empty cell
  EXPECT_GT(SpriteShare(shot, 3, 160, 110), 0.95);   // column 2 is still empty
  EXPECT_GT(SpriteShare(shot, 18, 250, 170), 0.95);  // Back, in the game

  ClickAt(BackButton);
  ClickAt(QuitButton);
  int status = 0;
  bool ended = WaitFor([&] { return waitpid(Game, &status, WNOHANG) == Game; }, 20);
  ASSERT_TRUE(ended) << "the game did not end";
  Game = -1;
  ASSERT_TRUE(WIFEXITED(status));
  std::ifstream err(PathOf("stderr.txt"));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << std::string((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  std::ifstream out(PathOf("stdout.txt"));
  std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, std::string(SignOff1) + "\n" + SignOff2 + "\n");
  EXPECT_EQ(ReadSettings(), (std::vector<int>{3, 3, 3, 1, 0}));
}

}  // namespace
