// PNG output for screenshots and picture previews.
#pragma once

#include <cstdint>

// Writes a width x height picture of colour indices in a palette of 6-bit
// components (each c shown as c * 255 / 63). Returns false when the file
// cannot be written.
bool WriteIndexedPng(const char* path, const uint8_t* pixels, int width, int height,
                     const uint8_t* palette6);
// Writes 8-bit RGB pixels, three bytes each, rows from the top.
bool WriteRgbPng(const char* path, const uint8_t* rgb, int width, int height);
// The 8-bit value shown for a 6-bit colour component.
inline uint8_t WidenComponent(uint8_t c) { return static_cast<uint8_t>((c & 63) * 255 / 63); }
