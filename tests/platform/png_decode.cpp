/*
 * Decodes a PNG file into three-byte RGB rows through stb_image, whose implementation is also
 * compiled in this source file.
 */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "png_decode.h"

bool DecodePng(const std::string& path, DecodedPng& png) {
  int channels = 0;
  stbi_uc* pixels = stbi_load(path.c_str(), &png.Width, &png.Height, &channels, 3);
  if (pixels == nullptr) return false;
  png.Rgb.assign(pixels, pixels + static_cast<size_t>(png.Width) * png.Height * 3);
  stbi_image_free(pixels);
  return true;
}
