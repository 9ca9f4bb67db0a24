// The game's icon in every size the build drew, and the one the window
// compiles in: the computer's piece exactly as the board's cell shows it,
// enlarged by whole pixels, transparent wherever the cell shows its hole.
// The same generator's picture for the Windows installer.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "platform/sdl/window_icon.h"
#include "video/sprite_table.h"

namespace {

std::vector<uint8_t> GameFile(const std::string& name) {
  std::ifstream in(std::string(DROPHAVEN_TEST_GAME_DIR) + "/" + name, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Rgba {
  int Size = 0;
  std::vector<uint8_t> Pixels;
};

Rgba LoadIcon(int size) {
  const std::string path = std::string(DROPHAVEN_TEST_ICON_DIR) + "/" + std::to_string(size) + "x" +
                           std::to_string(size) + "/apps/drophaven.png";
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  Rgba icon;
  if (pixels == nullptr || w != size || h != size) return icon;
  icon.Size = size;
  icon.Pixels.assign(pixels, pixels + size_t(size) * size * 4);
  stbi_image_free(pixels);
  return icon;
}

SpriteDefinition Sprite(int number) {
  for (const SpriteDefinition& s : SpriteTable)
    if (s.Number == number) return s;
  return {};
}

// Checks the icon against the sheet: every icon pixel is the computer's cell
// pixel under it (the 16 x 16 piece sits 2 pixels inside the 20 x 20 cell),
// opaque in its game colour where the piece covers the hole, transparent
// where the cell shows the same as an empty one.
void ExpectThePiece(const Rgba& icon) {
  static const std::vector<uint8_t> sheet = GameFile("pictures.dph");
  static const std::vector<uint8_t> palette = GameFile("palette.dph");
  ASSERT_EQ(sheet.size(), 64000u);
  ASSERT_GE(palette.size(), 768u);
  const SpriteDefinition piece = Sprite(2), empty = Sprite(3);
  const int scale = icon.Size / 16;
  int opaque = 0, wrong = 0;
  for (int y = 0; y < icon.Size; ++y)
    for (int x = 0; x < icon.Size; ++x) {
      const int cx = 2 + x / scale, cy = 2 + y / scale;
      const uint8_t p = sheet[(piece.Y + cy) * 320 + piece.X + cx];
      const uint8_t hole = sheet[(empty.Y + cy) * 320 + empty.X + cx];
      const uint8_t* got = &icon.Pixels[(size_t(y) * icon.Size + x) * 4];
      if (p == hole) {
        wrong += got[3] != 0;
        continue;
      }
      ++opaque;
      const uint8_t* six = &palette[palette.size() - 768 + 3 * p];
      bool same = got[3] == 255;
      for (int c = 0; c < 3; ++c) same = same && got[c] == (six[c] >> 2) * 255 / 63;
      wrong += !same;
    }
  EXPECT_EQ(wrong, 0) << icon.Size << " x " << icon.Size;
  EXPECT_GE(opaque, 140 * scale * scale) << "the piece covers most of the icon";
}

TEST(Icon, EverySizeIsTheComputersPieceEnlargedByWholePixels) {
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const Rgba icon = LoadIcon(size);
    ASSERT_EQ(icon.Size, size) << "no " << size << " x " << size << " icon";
    ExpectThePiece(icon);
  }
}

TEST(Icon, TheWindowShowsTheSameIcon) {
  const Rgba icon = LoadIcon(WindowIconSize);
  ASSERT_EQ(icon.Size, WindowIconSize);
  int differ = 0;
  for (int i = 0; i < WindowIconSize * WindowIconSize; ++i) {
    const uint8_t* p = &icon.Pixels[4 * size_t(i)];
    const uint32_t argb = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    differ += WindowIconPixels[i] != argb;
  }
  EXPECT_EQ(differ, 0);
}

// The installer shows its picture at 164 x 314 from an uncompressed BMP; it is
// the game's own art, in game colours, each of its pixels drawn 2 x 2.
TEST(Icon, TheInstallersPictureIsTheGamesArtDoubled) {
  const std::vector<uint8_t> bmp = [] {
    std::ifstream in(DROPHAVEN_TEST_INSTALLER_ART, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  ASSERT_GT(bmp.size(), 54u) << "no " << DROPHAVEN_TEST_INSTALLER_ART;
  ASSERT_EQ(bmp[0], 'B');
  ASSERT_EQ(bmp[1], 'M');
  EXPECT_EQ(bmp[30], 0) << "compressed";   // BI_RGB
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load_from_memory(bmp.data(), int(bmp.size()), &w, &h, &channels, 3);
  ASSERT_NE(pixels, nullptr);
  const std::vector<uint8_t> rgb(pixels, pixels + size_t(w) * h * 3);
  stbi_image_free(pixels);
  ASSERT_EQ(w, 164);
  ASSERT_EQ(h, 314);

  const std::vector<uint8_t> palette = GameFile("palette.dph");
  ASSERT_GE(palette.size(), 768u);
  std::set<uint32_t> gameColours, used;
  for (int i = 0; i < 256; ++i) {
    const uint8_t* six = &palette[palette.size() - 768 + 3 * i];
    gameColours.insert(uint32_t((six[0] >> 2) * 255 / 63) << 16 | uint32_t((six[1] >> 2) * 255 / 63) << 8 |
                       uint32_t((six[2] >> 2) * 255 / 63));
  }
  int foreign = 0, unevenBlocks = 0;
  const auto at = [&](int x, int y) {
    const uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  };
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) {
      const uint32_t c = at(x, y);
      used.insert(c);
      foreign += gameColours.count(c) == 0;
      unevenBlocks += at(x + 1, y) != c || at(x, y + 1) != c || at(x + 1, y + 1) != c;
    }
  EXPECT_EQ(foreign, 0) << "colours outside the game palette";
  EXPECT_EQ(unevenBlocks, 0);
  EXPECT_GE(used.size(), 40u) << "a picture, not a plain ground";
}

}  // namespace
