/*
 * Encodes RGB pixels as a PNG in memory and then writes the finished bytes to a file. Indexed
 * pictures are first widened to RGB and then take the same path.
 */
#include "platform/png/png_file.h"

#include <stb/stb_image_write.h>

#include <cstdio>

#ifdef _WIN32
#include "platform/win32/win32_text.h"
#endif

namespace {
// The encoder hands over its output through this callback; adding at the end keeps the bytes in
// order however many calls it makes.
void Append(void* context, void* data, int size) {
  auto* png = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  png->insert(png->end(), bytes, bytes + size);
}
}  // namespace

bool EncodePng(const uint8_t* rgb, int width, int height, std::vector<uint8_t>& png) {
  png.clear();
  return stbi_write_png_to_func(Append, &png, width, height, 3, rgb, width * 3) != 0;
}

bool WriteRgbPng(const char* path, const uint8_t* rgb, int width, int height) {
  std::vector<uint8_t> png;
  if (!EncodePng(rgb, width, height, png)) return false;
#ifdef _WIN32
  // By its UTF-16 name, which any name fits.
  std::FILE* file = _wfopen(WideFromUtf8(path).c_str(), L"wb");
#else
  std::FILE* file = std::fopen(path, "wb");
#endif
  if (file == nullptr) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // The file is closed even after a short write, and a failed close also counts, since buffered
  // bytes may reach the disk only then.
  return std::fclose(file) == 0 && written;
}

bool WriteIndexedPng(const char* path, const uint8_t* pixels, int width, int height,
                     const uint8_t* palette6) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    // Three bytes per entry: index 5 starts at byte 15.
    const uint8_t* entry = palette6 + 3 * pixels[i];
    for (int c = 0; c < 3; ++c) rgb[3 * i + c] = WidenComponent(entry[c]);
  }
  return WriteRgbPng(path, rgb.data(), width, height);
}
