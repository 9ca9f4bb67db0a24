// Runs drophaven-headless on small scripts in a scratch directory holding a
// copy of the game's data files, and reads back what the run left behind.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RunResult {
  int ExitCode = -1;
  std::string Out, Err;
};

struct Rect {
  int X, Y, W, H;
};

// A "dump" file: the 64000 page bytes, then 768 six-bit colour registers.
struct Dump {
  std::vector<uint8_t> Bytes;
  bool Valid() const { return Bytes.size() == 64000 + 768; }
  uint8_t Pixel(int x, int y) const { return Bytes[y * 320 + x]; }
  const uint8_t* Registers() const { return Bytes.data() + 64000; }
};

// A "text" file: 25 rows of 80 cells and their attribute bytes.
struct TextScreen {
  std::vector<std::string> Rows;           // Rows[0] is row 1
  std::vector<std::vector<uint8_t>> Attrs;
  bool Valid() const { return Rows.size() == 25 && Attrs.size() == 25; }
  std::string Row(int row) const { return Rows[row - 1]; }
  uint8_t Attr(int column, int row) const { return Attrs[row - 1][column - 1]; }
};

// The sprite sheet's rectangles for the sprites the checks look for.
Rect SpriteRect(int sprite);

class E2e : public ::testing::Test {
 public:
  // Whether the sprite's visible pixels stand in the dump with its top left
  // corner at (x, y). Pixels under the pointer drawn for a pointer at
  // (pointerX, pointerY) are not compared (pass -100 for no pointer).
  static bool SpriteAt(const Dump& dump, int sprite, int x, int y, int pointerX = -100,
                       int pointerY = -100);
  // The one sprite of first..last that stands at (x, y), preferring the one
  // with more ink when one's pixels are a subset of another's; 0 for none.
  static int WhichSprite(const Dump& dump, int first, int last, int x, int y);
  // The digit drawn at (x, y), or -1.
  static int DigitAt(const Dump& dump, int x, int y);
  // The number whose last digit stands at (x, y), read leftwards; -1 if none.
  static int NumberAt(const Dump& dump, int x, int y);
  // The palette file's colours as the program sets them (top six bits).
  static std::vector<uint8_t> PaletteFile(const std::string& path);
  static std::vector<uint8_t> GameFile(const std::string& name);

 protected:
  void SetUp() override;
  void TearDown() override;

  // A new scratch directory, for tests that loop over cases.
  void Fresh() {
    TearDown();
    SetUp();
  }
  RunResult Run(const std::string& script);

  std::string PathOf(const std::string& name) const;
  bool Exists(const std::string& name) const;
  void Remove(const std::string& name) const;
  std::vector<uint8_t> ReadBytes(const std::string& name) const;
  void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const;
  void WriteText(const std::string& name, const std::string& text) const;
  // data.dph with the five words.
  void WriteSettings(int columns, int rows, int winLength, int level, int computerStarts) const;
  std::vector<int> ReadSettings() const;

  Dump ReadDump(const std::string& name) const;
  TextScreen ReadTextScreen(const std::string& name) const;


  std::string Dir;
};

// ---- script pieces -------------------------------------------------------

struct Point {
  int X, Y;
};

std::string IntroByKey();                // ends the intro with a space, which the menu ignores
std::string MoveTo(Point p);             // one reading with the pointer at p, button up
std::string Click(Point p);              // press and release at p: two readings
std::string Press(Point p);              // one reading with the button down at p
std::string Release();                   // one reading with the button up
std::string DragTo(Point p);             // one reading at p, the button as it was
std::string Dumps(const std::string& name);   // dump NAME (shows the last reading's frame)

// Hit boxes' bottom-right corners keep the pointer sprite off the button's picture.
inline constexpr Point QuitButton{310, 10}, HelpButton{290, 10}, PlayButton{280, 180},
    SettingsButton{50, 150}, BackButton{270, 180}, CreditsButton{250, 60},
    DefaultButton{90, 190}, Nowhere{160, 100};
inline constexpr Point ColumnsUp{15, 27}, ColumnsDown{15, 38}, RowsUp{35, 57},
    RowsDown{35, 68}, WinLengthUp{55, 87}, WinLengthDown{55, 98}, LevelUp{75, 117},
    LevelDown{75, 128}, StartsUp{95, 147}, StartsDown{95, 158};

inline constexpr const char* SignOff1 = "Thanks for playing Drophaven.";
inline constexpr const char* SignOff2 = "Drophaven is made by the Drophaven developers.";
