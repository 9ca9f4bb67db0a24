// The indexed screen page in 8-bit colour.
#pragma once

#include <cstdint>

// The 64000 colour indices through the 256 registers (6-bit components,
// widened to 8 bits) into 320 x 200 pixels of 0xAARRGGBB, pitch in pixels.
void ConvertIndexedPage(const uint8_t* page, const uint8_t* registers, uint32_t* pixels,
                        int pitch);
