// Reading back the PNG files the runner writes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DecodedPng {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Rgb;   // three bytes a pixel, rows from the top
  const uint8_t* At(int x, int y) const { return &Rgb[3 * (static_cast<size_t>(y) * Width + x)]; }
};

// False when the file is missing or not a PNG.
bool DecodePng(const std::string& path, DecodedPng& png);
