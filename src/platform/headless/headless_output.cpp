// The files the script's screen, dump and text commands write.
#include <cstdio>
#include <vector>

#include "platform/font/font8x16.h"
#include "platform/headless/headless_machine.h"
#include "platform/png/png_file.h"

namespace {

// The 16 colours of the text screen, 8-bit red, green, blue.
constexpr uint8_t TextColours[16][3] = {
    {0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},    {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};

const uint8_t* Glyph(uint8_t code) {
#ifdef DROPHAVEN_HAVE_FONT
  return GlyphOrPlaceholder(code);
#else
  static const uint8_t blank[GlyphHeight] = {};
  (void)code;
  return blank;
#endif
}

bool WriteTextPng(const char* path) {
  constexpr int width = TextColumns * GlyphWidth, height = TextRows * GlyphHeight;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int row = 0; row < TextRows; ++row)
    for (int column = 0; column < TextColumns; ++column) {
      const TextCell cell = Machine.Cells[row][column];
      const uint8_t* glyph = Glyph(cell.Character);
      const uint8_t* ink = TextColours[cell.Attribute & 15];
      const uint8_t* paper = TextColours[(cell.Attribute >> 4) & 7];
      for (int y = 0; y < GlyphHeight; ++y)
        for (int x = 0; x < GlyphWidth; ++x) {
          const uint8_t* colour = (glyph[y] & (0x80 >> x)) ? ink : paper;
          uint8_t* pixel =
              &rgb[3 * (static_cast<size_t>(row * GlyphHeight + y) * width + column * GlyphWidth + x)];
          pixel[0] = colour[0];
          pixel[1] = colour[1];
          pixel[2] = colour[2];
        }
    }
  return WriteRgbPng(path, rgb.data(), width, height);
}

bool WriteFile(const char* path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

bool HeadlessWriteScreenPng(const char* path) {
  if (Machine.Graphics)
    return WriteIndexedPng(path, Machine.ScreenMemory, 320, 200, Machine.Registers);
  return WriteTextPng(path);
}

bool HeadlessWriteDump(const char* path) {
  std::vector<uint8_t> bytes(Machine.ScreenMemory, Machine.ScreenMemory + sizeof Machine.ScreenMemory);
  bytes.insert(bytes.end(), Machine.Registers, Machine.Registers + sizeof Machine.Registers);
  return WriteFile(path, bytes);
}

bool HeadlessWriteText(const char* path) {
  static const char hex[] = "0123456789ABCDEF";
  std::vector<uint8_t> bytes;
  for (const auto& row : Machine.Cells) {
    for (const TextCell& cell : row) bytes.push_back(cell.Character);
    bytes.push_back('\n');
  }
  for (const auto& row : Machine.Cells) {
    for (const TextCell& cell : row) {
      bytes.push_back(static_cast<uint8_t>(hex[cell.Attribute >> 4]));
      bytes.push_back(static_cast<uint8_t>(hex[cell.Attribute & 15]));
    }
    bytes.push_back('\n');
  }
  return WriteFile(path, bytes);
}
