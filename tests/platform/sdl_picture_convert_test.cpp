// The screen page in the window's colours.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/picture_convert.h"
#include "platform/sdl/pointer_state.h"

namespace {

// The page holds one colour index a pixel, 320 by 200, and register i is three six-bit values
// starting at 3 * i. Widening is v * 255 / 63 rounded down, so 1 becomes 4 and 62 becomes 250, the
// 0x04 and 0xFA of the bottom left pixel.
TEST(PictureConvertTest, IndicesThroughTheRegistersWidenedToEightBits) {
  std::vector<uint8_t> page(64000, 0);
  uint8_t registers[768] = {};
  auto set = [&](int i, uint8_t r, uint8_t g, uint8_t b) {
    registers[3 * i] = r;
    registers[3 * i + 1] = g;
    registers[3 * i + 2] = b;
  };
  set(0, 0, 0, 0);
  set(1, 63, 0, 0);
  set(2, 32, 16, 8);
  set(255, 1, 62, 63);
  page[0] = 1;                // top left
  page[319] = 2;              // top right
  page[199 * 320] = 255;      // bottom left
  page[63999] = 1;            // bottom right
  // With 13 spare pixels a row, the last row starts at 199 * 333, so a converter that assumed 320
  // would miss it.
  const int pitch = 333;
  std::vector<uint32_t> pixels(size_t(pitch) * 200, 0x12345678u);
  ConvertIndexedPage(page.data(), registers, pixels.data(), pitch);
  EXPECT_EQ(pixels[0], 0xFFFF0000u);
  // 32 * 255 / 63 = 129, 16 * 255 / 63 = 64, 8 * 255 / 63 = 32 (rounded down)
  EXPECT_EQ(pixels[319], 0xFF814020u);
  EXPECT_EQ(pixels[size_t(199) * pitch], 0xFF04FAFFu);
  EXPECT_EQ(pixels[size_t(199) * pitch + 319], 0xFFFF0000u);
  EXPECT_EQ(pixels[1], 0xFF000000u);
  // Row padding of the texture is left alone.
  EXPECT_EQ(pixels[320], 0x12345678u);
  EXPECT_EQ(pixels[size_t(100) * pitch + 332], 0x12345678u);
}

TEST(PictureConvertTest, EveryIndexUsesItsOwnRegister) {
  std::vector<uint8_t> page(64000);
  for (int i = 0; i < 64000; ++i) page[i] = uint8_t(i % 256);
  uint8_t registers[768];
  // Red and green repeat over four neighbouring indices, but blue differs among those, so no two
  // registers are alike and a mixed-up index shows.
  for (int i = 0; i < 256; ++i) {
    registers[3 * i] = uint8_t(i / 4);
    registers[3 * i + 1] = uint8_t(63 - i / 4);
    registers[3 * i + 2] = uint8_t(i % 64);
  }
  std::vector<uint32_t> pixels(64000);
  ConvertIndexedPage(page.data(), registers, pixels.data(), PictureWidth);
  for (int i = 0; i < 64000; ++i) {
    const int c = i % 256;
    const uint32_t expected = 0xFF000000u | uint32_t((c / 4) * 255 / 63) << 16 |
                              uint32_t((63 - c / 4) * 255 / 63) << 8 | uint32_t((c % 64) * 255 / 63);
    ASSERT_EQ(pixels[i], expected) << "pixel " << i;
  }
}

}  // namespace
