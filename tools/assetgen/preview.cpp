// drophaven-assetpreview GAME_DIR OUT_DIR: shows the generated files as PNGs
// for a person to look at: the sheet enlarged, the pictures, and mock frames
// of the menu, the settings view and game boards composed from the sprites at
// the places the game draws them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "output_files.h"
#include "platform/png/png_file.h"
#include "sheet_layout.h"

namespace {

// Holds the raw bytes of each input file, unparsed. Game is the palette for the sheet, the menu
// background and every mock frame; the intro and credits pictures each have their own.
struct Files {
  std::string Sheet, Back, Intro, Credits, Game, IntroPal, CreditsPal;
};

// The cast to unsigned comes before the shift because char may be signed: byte 0xFF must give 63,
// not a sign-extended -1.
uint8_t Palette6Of(const std::string& bytes, int i) { return static_cast<uint8_t>(bytes[i]) >> 2; }

// Takes the palette from the last 768 bytes, so the file must hold at least that many; main checks
// this before any call. With blackZero, colour 0 is forced to black whatever the file says.
std::vector<uint8_t> SixBit(const std::string& file, bool blackZero) {
  std::vector<uint8_t> p(768);
  for (int i = 0; i < 768; ++i) p[i] = Palette6Of(file, static_cast<int>(file.size()) - 768 + i);
  if (blackZero) p[0] = p[1] = p[2] = 0;
  return p;
}

// Copies a sprite onto a 320 x 200 page. Sheet colour 0 is transparent and leaves the page as it
// was, pixels off the page are dropped, and a number without a rectangle draws nothing.
void Sprite(std::vector<uint8_t>& page, const std::string& sheet, int n, int x, int y) {
  const SheetRect* r = FindSheetRect(n);
  if (!r) return;
  for (int j = 0; j < r->H; ++j)
    for (int i = 0; i < r->W; ++i) {
      uint8_t p = static_cast<uint8_t>(sheet[(r->Y + j) * 320 + r->X + i]);
      int tx = x + i, ty = y + j;
      if (p && tx >= 0 && tx < 320 && ty >= 0 && ty < 200) page[ty * 320 + tx] = p;
    }
}

// Right-aligned: x is the left edge of the last digit, and earlier digits step 10 pixels left. For
// 10 at x 110, the 0 goes at 110 and the 1 at 100.
void Number(std::vector<uint8_t>& page, const std::string& sheet, int v, int x, int y) {
  std::string s = std::to_string(v);
  int l = static_cast<int>(s.size());
  for (int i = l - 1; i >= 0; --i)
    if (s[i] >= '0' && s[i] <= '9')
      Sprite(page, sheet, Digit0 + (s[i] - '0'), x - 10 * (l - 1 - i), y);
}

// cells[c][r], r from 1 at the bottom; 255 empty, 0 player, 1 computer, 3 win.
void Board(std::vector<uint8_t>& page, const std::string& sheet, int cols, int rows,
           const int cells[10][10]) {
  // cols / 2 drops the half, so a board with an odd number of columns sits half a cell right of
  // centre: 7 columns start at 160 - 60 = 100 and end at 240. Six rows start at (200 - 120) / 2 =
  // 40.
  int left = 160 - (cols / 2) * 20, top = (200 - 20 * rows) / 2;
  for (int r = rows; r >= 1; --r)
    for (int c = 1; c <= cols; ++c) {
      int v = cells[c - 1][r - 1];
      int n = v == 255 ? EmptyCell
              : v == 0 ? HumanCell
              : v == 1 ? ComputerCell
              : v == 3 ? WinningCell
                       : 0;
      // Row 1 is the bottom one, so the row is flipped for the screen: with 6 rows and top 40, row
      // 1 lands at y 140 and row 6 at y 40.
      Sprite(page, sheet, n, left + 20 * (c - 1), top + 20 * (rows - r));
    }
}

// Enlarges the page by repeating pixels and writes it with a six-bit palette. A failed write is
// reported here, so callers only need to collect the result.
bool Save(const std::string& dir, const char* name, const std::vector<uint8_t>& page, int w, int h,
          const std::vector<uint8_t>& pal, int scale) {
  std::vector<uint8_t> big(static_cast<size_t>(w) * scale * h * scale);
  // Integer division maps each block of scale x scale output pixels to one page pixel: at scale 4,
  // columns 0 to 3 all read column 0.
  for (int y = 0; y < h * scale; ++y)
    for (int x = 0; x < w * scale; ++x) big[y * w * scale + x] = page[(y / scale) * w + x / scale];
  std::string path = dir + "/" + name;
  bool ok = WriteIndexedPng(path.c_str(), big.data(), w * scale, h * scale, pal.data());
  if (!ok) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return ok;
}

std::vector<uint8_t> PageOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.begin() + 64000); }

}  // namespace

// Exit status is 2 for a wrong argument count, 1 when an input cannot be read or a picture cannot
// be written, and 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: drophaven-assetpreview GAME_DIR OUT_DIR\n");
    return 2;
  }
  std::string in = argv[1], out = argv[2];
  Files f;
  const std::pair<std::string*, const char*> names[] = {
      {&f.Sheet, "pictures.dph"}, {&f.Back, "back1.dph"},  {&f.Intro, "Intro.dph"},
      {&f.Credits, "credits.dph"}, {&f.Game, "palette.dph"}, {&f.IntroPal, "intro.pal"},
      {&f.CreditsPal, "credits.pal"}};
  // Stops at the first bad file, before any output is written. The 768-byte minimum keeps the
  // palette offset in SixBit from going negative.
  for (const auto& [bytes, name] : names)
    if (!ReadWhole(in + "/" + name, *bytes) || bytes->size() < 768) {
      std::fprintf(stderr, "cannot read %s/%s\n", in.c_str(), name);
      return 1;
    }
  std::vector<uint8_t> game = SixBit(f.Game, true);
  bool ok = true;
  // With &= every Save still runs after an earlier one has failed, so one bad output does not hold
  // back the rest.
  ok &= Save(out, "sheet_x4.png", PageOf(f.Sheet), 320, 200, game, 4);
  ok &= Save(out, "back1.png", PageOf(f.Back), 320, 200, game, 2);
  ok &= Save(out, "intro.png", PageOf(f.Intro), 320, 200, SixBit(f.IntroPal, false), 2);
  ok &= Save(out, "credits.png", PageOf(f.Credits), 320, 200, SixBit(f.CreditsPal, false), 2);

  // The main view, with Settings highlighted as if the pointer were on it.
  std::vector<uint8_t> menu = PageOf(f.Back);
  Sprite(menu, f.Sheet, QuitIcon, 300, 0);
  Sprite(menu, f.Sheet, HelpIconLit, 280, 0);
  Sprite(menu, f.Sheet, PlayButton, 250, 170);
  Sprite(menu, f.Sheet, SettingsButtonLit, 10, 140);
  // The pointer's tip is at column 1, row 2 of its sprite, so subtracting these puts the tip at
  // (40, 150), on the Settings button. It is drawn last to lie over everything else.
  Sprite(menu, f.Sheet, PointerSprite, 40 - 1, 150 - 2);
  ok &= Save(out, "mock_menu.png", menu, 320, 200, game, 3);

  // Two settings views: normal looks with two-digit numbers, and highlighted
  // looks with the other labels.
  for (int variant = 0; variant < 2; ++variant) {
    std::vector<uint8_t> s(64000, 163);
    bool lit = variant == 1;
    Sprite(s, f.Sheet, lit ? QuitIconLit : QuitIcon, 300, 0);
    Sprite(s, f.Sheet, lit ? HelpIconLit : HelpIcon, 280, 0);
    Sprite(s, f.Sheet, lit ? BackButtonLit : BackButton, 250, 170);
    Sprite(s, f.Sheet, ColumnsLabel, 20, 20);
    Number(s, f.Sheet, lit ? 7 : 10, 110, 20);
    // Only this first pair of arrows follows the variant; the pairs further down keep their normal
    // look in both pictures.
    Sprite(s, f.Sheet, lit ? UpArrowLit : UpArrow, 5, 17);
    Sprite(s, f.Sheet, lit ? DownArrowLit : DownArrow, 5, 28);
    Sprite(s, f.Sheet, RowsLabel, 40, 50);
    Number(s, f.Sheet, lit ? 6 : 10, 130, 50);
    Sprite(s, f.Sheet, UpArrow, 25, 47);
    Sprite(s, f.Sheet, DownArrow, 25, 58);
    Sprite(s, f.Sheet, WinLengthLabel, 60, 80);
    Number(s, f.Sheet, lit ? 4 : 7, 150, 80);
    Sprite(s, f.Sheet, UpArrow, 45, 77);
    Sprite(s, f.Sheet, DownArrow, 45, 88);
    // The y differs because the labels have different baselines inside their sprites: 111 + 10 and
    // 112 + 9 both give screen row 121.
    if (lit) Sprite(s, f.Sheet, Level3Label, 80, 111);
    else Sprite(s, f.Sheet, Level1Label, 80, 112);
    Sprite(s, f.Sheet, UpArrow, 65, 107);
    Sprite(s, f.Sheet, DownArrow, 65, 118);
    // Again one shared baseline: 142 + 6 and 140 + 8 both give row 148.
    if (lit) Sprite(s, f.Sheet, StartsYesLabel, 100, 142);
    else Sprite(s, f.Sheet, StartsNoLabel, 100, 140);
    Sprite(s, f.Sheet, UpArrow, 85, 137);
    Sprite(s, f.Sheet, DownArrow, 85, 148);
    Sprite(s, f.Sheet, lit ? CreditsButtonLit : CreditsButton, 200, 50);
    if (lit) Sprite(s, f.Sheet, DefaultButtonLit, 20, 181);
    else Sprite(s, f.Sheet, DefaultButton, 20, 179);
    Sprite(s, f.Sheet, PointerSprite, 150 - 1, 100 - 2);
    ok &= Save(out, lit ? "mock_settings_lit.png" : "mock_settings.png", s, 320, 200, game, 3);
  }
  // The Level 2 label and the digits in a strip.
  {
    std::vector<uint8_t> s(64000, 163);
    Sprite(s, f.Sheet, Level2Label, 80, 110);
    Sprite(s, f.Sheet, UpArrow, 65, 107);
    Sprite(s, f.Sheet, DownArrow, 65, 118);
    for (int d = 0; d <= 9; ++d) Number(s, f.Sheet, d, 20 + 12 * d, 150);
    // Ten digits reach from x 290 back to x 200, which shows every digit at the spacing used for
    // numbers.
    Number(s, f.Sheet, 1234567890, 290, 175);
    ok &= Save(out, "mock_settings_level2.png", s, 320, 200, game, 3);
  }

  // Game boards: 7 x 6 with a winning diagonal, 10 x 10 and 3 x 3.
  struct Mock {
    const char* Name;
    int Cols, Rows;
  } mocks[] = {{"mock_game_7x6.png", 7, 6}, {"mock_game_10x10.png", 10, 10}, {"mock_game_3x3.png", 3, 3}};
  for (const Mock& m : mocks) {
    int cells[10][10];
    for (auto& col : cells)
      for (int& v : col) v = 255;
    // A few stacked pieces and a marked winning run along a diagonal.
    for (int c = 0; c < m.Cols; ++c) {
      // Gives uneven stacks that always stay below the top row: with 6 rows, columns 0 to 3 get
      // heights 3, 0, 2 and 4; with 3 rows, the heights are 0, 1 and 2.
      int h = (c * 7 + 3) % (m.Rows > 4 ? 5 : m.Rows);
      for (int r = 0; r < h; ++r) cells[c][r] = (c + r) % 2;
    }
    int run = m.Cols < 4 ? 3 : 4;
    // Overwrites whatever the stacks left on the diagonal, so this must come after them. The
    // shorter run of 3 keeps it inside the 3 x 3 board.
    for (int i = 0; i < run; ++i) cells[i][i] = 3;
    std::vector<uint8_t> g = PageOf(f.Back);
    Board(g, f.Sheet, m.Cols, m.Rows, cells);
    Sprite(g, f.Sheet, BackButton, 250, 170);
    Sprite(g, f.Sheet, PointerSprite, 200 - 1, 30 - 2);
    ok &= Save(out, m.Name, g, 320, 200, game, 3);
  }
  return ok ? 0 : 1;
}
