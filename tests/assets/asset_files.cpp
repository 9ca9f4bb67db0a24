/*
 * Loads the generated files from the game folder and gives the tests their bytes, pixels and
 * colours. The two pictures and the palette are read on first use and kept in function statics, so
 * the returned references stay valid and later calls read no file.
 */
#include "asset_files.h"

#include <cstdlib>
#include <stdexcept>

#include "output_files.h"

const Rect& SheetRectOf(int number) {
  const Rect* r = FindSheetRect(number);
  if (r == nullptr) throw std::out_of_range("no such sprite");
  return *r;
}

std::string GameFile(const char* name) {
  std::string bytes;
  ReadWhole(std::string(DROPHAVEN_TEST_GAME_DIR) + "/" + name, bytes);
  return bytes;
}

namespace {

// Any name other than pictures.dph lands in the second slot, so a third picture would need a slot
// of its own.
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
    // The cast comes before the shift so that a signed char cannot go negative: byte 255 gives 63.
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
