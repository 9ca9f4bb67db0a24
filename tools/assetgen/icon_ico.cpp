/*
 * Builds a Windows icon file in memory: a 6-byte header, a 16-byte entry for each size, then the
 * images themselves. The images are encoded first, because each entry records the length and file
 * offset of its image. Word and Long write the header numbers low byte first, whatever the byte
 * order of the machine.
 */
#include "icon_ico.h"

#include <cstdint>
#include <vector>

namespace {

// Sizes up to this one are bitmaps, larger ones PNG.
constexpr int LargestBitmap = 48;

void Word(std::string& out, uint16_t value) {
  out += char(value & 0xFF);
  out += char(value >> 8);
}

void Long(std::string& out, uint32_t value) {
  Word(out, uint16_t(value & 0xFFFF));
  Word(out, uint16_t(value >> 16));
}

// A bitmap image: its header (of twice the height: the colours, then the
// mask), the colours bottom row first, then the mask of transparent pixels.
std::string Bitmap(const std::vector<uint8_t>& rgba, int size) {
  // Mask rows hold one bit a pixel and are padded to a multiple of 4 bytes: 48 pixels need 6 bytes
  // and take 8.
  const int maskRow = ((size + 31) / 32) * 4;
  std::string out;
  Long(out, 40);
  Long(out, uint32_t(size));
  Long(out, uint32_t(2 * size));
  Word(out, 1);
  Word(out, 32);
  Long(out, 0);
  Long(out, uint32_t(size * size * 4 + maskRow * size));
  for (int i = 0; i < 4; ++i) Long(out, 0);
  for (int y = size - 1; y >= 0; --y)
    for (int x = 0; x < size; ++x) {
      const uint8_t* p = &rgba[(size_t(y) * size_t(size) + size_t(x)) * 4];
      out += char(p[2]);
      out += char(p[1]);
      out += char(p[0]);
      out += char(p[3]);
    }
  for (int y = size - 1; y >= 0; --y) {
    // A set bit marks a fully transparent pixel, the leftmost in the highest bit; padding bits
    // stay 0.
    std::string row(size_t(maskRow), '\0');
    for (int x = 0; x < size; ++x)
      if (rgba[(size_t(y) * size_t(size) + size_t(x)) * 4 + 3] == 0)
        row[size_t(x / 8)] = char(row[size_t(x / 8)] | (0x80 >> (x % 8)));
    out += row;
  }
  return out;
}

}  // namespace

std::string IcoFile(const IconPiece& piece) {
  std::vector<std::string> images;
  for (int size : IconSizes) {
    const std::vector<uint8_t> rgba = IconRgba(piece, size);
    if (size <= LargestBitmap) {
      images.push_back(Bitmap(rgba, size));
      continue;
    }
    std::string png = PngBytes(rgba.data(), size, size, 4);
    if (png.empty()) return {};
    images.push_back(png);
  }
  std::string out;
  Word(out, 0);
  Word(out, 1);   // an icon
  Word(out, uint16_t(images.size()));
  // With six sizes the first image starts at 6 + 96 = 102.
  uint32_t offset = uint32_t(6 + 16 * images.size());
  for (size_t i = 0; i < images.size(); ++i) {
    // Matching by index holds because the loop above adds exactly one image for each size, in
    // order, or gives up.
    const int size = IconSizes[i];
    out += char(size >= 256 ? 0 : size);   // 0 stands for 256
    out += char(size >= 256 ? 0 : size);
    out += '\0';   // no palette
    out += '\0';
    Word(out, 1);
    Word(out, 32);
    Long(out, uint32_t(images[i].size()));
    Long(out, offset);
    offset += uint32_t(images[i].size());
  }
  for (const std::string& image : images) out += image;
  return out;
}
