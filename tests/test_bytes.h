// Byte strings for the tests that write and read the game's files.
#pragma once

#include <cstddef>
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

// The words back, as signed 16-bit values; an odd last byte is dropped.
inline std::vector<int> WordsOf(const Bytes& bytes) {
  std::vector<int> words;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    words.push_back(static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8)));
  return words;
}
