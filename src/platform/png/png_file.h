// PNG output for screenshots and picture previews.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine/colours.h"

// The PNG file for 8-bit RGB pixels, three bytes each, rows from the top.
bool EncodePng(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& png);
// Writes such a picture; false when the file cannot be written in full.
bool WriteRgbPng(const char* path, const uint8_t* rgb, int width, int height);
// Writes a width x height picture of colour indices in a palette of 6-bit
// components (each c shown as c * 255 / 63).
bool WriteIndexedPng(const char* path, const uint8_t* pixels, int width, int height,
                     const uint8_t* palette6);
