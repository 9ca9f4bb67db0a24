#include "asset_files.h"

#include <cstdlib>
#include <stdexcept>

#include "output_files.h"

const Rect ExpectedRects[41] = {
    {1, 0, 0, 20, 20},      {2, 20, 0, 20, 20},     {3, 40, 0, 20, 20},     {4, 60, 0, 20, 20},
    {5, 0, 20, 20, 22},     {6, 20, 20, 20, 20},    {7, 40, 20, 20, 20},    {8, 21, 40, 20, 20},
    {9, 41, 40, 20, 20},    {10, 0, 43, 8, 8},      {11, 11, 43, 8, 8},     {12, 0, 54, 8, 8},
    {13, 11, 54, 8, 8},     {14, 0, 65, 60, 20},    {15, 0, 85, 60, 20},    {16, 0, 105, 80, 25},
    {17, 0, 131, 80, 25},   {18, 0, 157, 60, 20},   {19, 0, 177, 60, 20},   {20, 80, 0, 80, 15},
    {21, 80, 14, 80, 15},   {22, 80, 28, 80, 12},   {23, 80, 40, 120, 20},  {24, 80, 60, 120, 22},
    {25, 80, 83, 80, 13},   {26, 80, 96, 125, 13},  {27, 80, 109, 120, 14}, {28, 80, 135, 155, 12},
    {29, 80, 147, 155, 12}, {30, 80, 158, 150, 12}, {31, 80, 170, 150, 12}, {100, 80, 123, 10, 12},
    {101, 90, 123, 10, 12}, {102, 100, 123, 10, 12}, {103, 110, 123, 10, 12}, {104, 120, 123, 10, 12},
    {105, 130, 123, 10, 12}, {106, 141, 123, 10, 12}, {107, 151, 123, 10, 12}, {108, 161, 123, 10, 12},
    {109, 171, 123, 10, 12},
};

const Rect& ExpectedRect(int number) {
  for (const Rect& r : ExpectedRects)
    if (r.Number == number) return r;
  throw std::out_of_range("no such sprite");
}

std::string GameFile(const char* name) {
  std::string bytes;
  ReadWhole(std::string(DROPHAVEN_TEST_GAME_DIR) + "/" + name, bytes);
  return bytes;
}

namespace {

const std::string& Picture64000(const char* name) {
  static std::string sheet, back;
  std::string& slot = std::string(name) == "pictures.dph" ? sheet : back;
  if (slot.empty()) {
    slot = GameFile(name);
    // Every test reads whole pages; a short file is reported by the size test.
    if (slot.size() < 64000) slot.resize(64000, '\0');
  }
  return slot;
}

}  // namespace

const std::string& Sheet() { return Picture64000("pictures.dph"); }
const std::string& BackPicture() { return Picture64000("back1.dph"); }

const GameColours& GamePalette6() {
  static GameColours palette;
  static bool loaded = false;
  if (!loaded) {
    std::string bytes = GameFile("palette.dph");
    bytes.resize(768, '\0');
    for (int i = 0; i < 768; ++i) palette.Rgb[i] = static_cast<uint8_t>(bytes[i]) >> 2;
    palette.Rgb[0] = palette.Rgb[1] = palette.Rgb[2] = 0;
    loaded = true;
  }
  return palette;
}

double Luminance(const GameColours& palette, uint8_t index) {
  const uint8_t* c = palette.Rgb + 3 * index;
  return (0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2]) / 63.0;
}
