// Byte strings for the tests that write and read the game's files.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<uint8_t>;

// 16-bit little-endian words, as data.dph holds its five settings.
inline Bytes Words(std::initializer_list<int> words) {
  Bytes bytes;
  for (int w : words) {
    bytes.push_back(static_cast<uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<uint8_t>((w >> 8) & 0xFF));
  }
  return bytes;
}
