#include "platform/png/png_file.h"

#include <stb/stb_image_write.h>

#include <vector>

bool WriteIndexedPng(const char* path, const uint8_t* pixels, int width, int height,
                     const uint8_t* palette6) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    const uint8_t* entry = palette6 + 3 * pixels[i];
    rgb[3 * i] = WidenComponent(entry[0]);
    rgb[3 * i + 1] = WidenComponent(entry[1]);
    rgb[3 * i + 2] = WidenComponent(entry[2]);
  }
  return WriteRgbPng(path, rgb.data(), width, height);
}

bool WriteRgbPng(const char* path, const uint8_t* rgb, int width, int height) {
  return stbi_write_png(path, width, height, 3, rgb, width * 3) != 0;
}
