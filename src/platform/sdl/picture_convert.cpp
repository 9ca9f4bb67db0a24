/*
 * Draws the indexed page as 32-bit pixels, looking each index up in a table of ready colours.
 */
#include "platform/sdl/picture_convert.h"

#include "platform/png/png_file.h"
#include "platform/sdl/pointer_state.h"

void ConvertIndexedPage(const uint8_t* page, const uint8_t* registers, uint32_t* pixels,
                        int pitch) {
  // Built anew on each call, so register changes show in the next conversion; widening happens 256
  // times, not 64000.
  uint32_t colors[256];
  for (int i = 0; i < 256; ++i) {
    colors[i] = 0xFF000000u | uint32_t(WidenComponent(registers[3 * i])) << 16 |
                uint32_t(WidenComponent(registers[3 * i + 1])) << 8 |
                WidenComponent(registers[3 * i + 2]);
  }
  for (int y = 0; y < PictureHeight; ++y) {
    const uint8_t* in = page + y * PictureWidth;
    uint32_t* out = pixels + y * pitch;
    for (int x = 0; x < PictureWidth; ++x) out[x] = colors[in[x]];
  }
}
