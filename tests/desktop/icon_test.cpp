// The game's icon in every size the build drew, and the one the window
// compiles in: the computer's piece exactly as the board's cell shows it,
// enlarged by whole pixels, transparent wherever the cell shows its hole.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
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

}  // namespace
