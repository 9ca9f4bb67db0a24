// drophaven-topng [--scale N] PICTURE PALETTE OUT.png
//
// Shows one of the game's 320 x 200 pictures in the colours of a palette file,
// reading both the way the game does: the picture's first 64000 bytes, and
// the palette's last 768 bytes with each component cut to its top six bits.
#include "platform/png/png_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int PictureWidth = 320, PictureHeight = 200;
constexpr long PictureBytes = PictureWidth * PictureHeight;
constexpr long PaletteBytes = 768;
// At this limit the output is 3200 x 2000 pixels.
constexpr int MaxScale = 10;

// Always returns false, so a reader can report an error and fail in one statement.
bool Fail(const char* path, const std::string& what) {
  std::fprintf(stderr, "drophaven-topng: %s: %s\n", path, what.c_str());
  return false;
}

// The buffer must hold 64000 bytes. A longer file is accepted and its remaining bytes are ignored.
bool ReadPicture(const char* path, uint8_t* pixels) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return Fail(path, std::string("cannot open the picture: ") + std::strerror(errno));
  size_t got = std::fread(pixels, 1, PictureBytes, file);
  // The error flag must be read before fclose, after which the stream is gone. It tells a read
  // error from a file that is merely short.
  bool bad = std::ferror(file) != 0;
  std::fclose(file);
  if (bad) return Fail(path, "cannot read the picture");
  if (got < static_cast<size_t>(PictureBytes))
    return Fail(path, "only " + std::to_string(got) + " bytes, a picture needs 64000");
  return true;
}

bool ReadPalette(const char* path, uint8_t* palette6) {
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return Fail(path, std::string("cannot open the palette: ") + std::strerror(errno));
  // Stays -1 if the size cannot be found, so that case is reported as a read failure and not as a
  // short file.
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  // The size test comes first so that the offset is never negative. In a file of 896 bytes,
  // reading starts at byte 128.
  bool ok = size >= PaletteBytes && std::fseek(file, size - PaletteBytes, SEEK_SET) == 0 &&
            std::fread(palette6, 1, PaletteBytes, file) == static_cast<size_t>(PaletteBytes);
  std::fclose(file);
  if (size >= 0 && size < PaletteBytes)
    return Fail(path, "only " + std::to_string(size) + " bytes, a palette needs 768");
  if (!ok) return Fail(path, "cannot read the palette");
  for (long i = 0; i < PaletteBytes; ++i) palette6[i] = static_cast<uint8_t>(palette6[i] >> 2);
  return true;
}

// Accepts the text only if all of it is a number in range: "3x", an empty text, 0 and 11 fail. On
// failure, scale is left unchanged.
bool ParseScale(const char* text, int& scale) {
  char* end = nullptr;
  errno = 0;
  long value = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < 1 || value > MaxScale) return false;
  scale = static_cast<int>(value);
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: drophaven-topng [--scale N] PICTURE PALETTE OUT.png\n"
               "  PICTURE  64000 bytes of colour indices, 320 x 200\n"
               "  PALETTE  a palette file; its last 768 bytes are used\n"
               "  --scale  whole-number enlargement, 1..%d (default 1)\n",
               MaxScale);
  return 1;
}

}  // namespace

// --scale may stand before, between or after the paths, and the last one given wins. Any other
// argument counts as a path, in the order picture, palette, output.
int main(int argc, char** argv) {
  const char* paths[3] = {};
  int pathCount = 0;
  int scale = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--scale") == 0) {
      if (i + 1 >= argc || !ParseScale(argv[i + 1], scale)) {
        std::fprintf(stderr, "drophaven-topng: --scale needs a whole number from 1 to %d\n",
                     MaxScale);
        return 1;
      }
      // Steps over the value, which would otherwise be taken for a path.
      ++i;
    } else if (pathCount < 3) {
      paths[pathCount++] = argv[i];
    } else {
      return Usage();
    }
  }
  if (pathCount != 3) return Usage();

  // Static storage keeps the 64000-byte picture off the stack.
  static uint8_t picture[PictureBytes];
  static uint8_t palette6[PaletteBytes];
  if (!ReadPicture(paths[0], picture) || !ReadPalette(paths[1], palette6)) return 1;

  const int width = PictureWidth * scale, height = PictureHeight * scale;
  std::vector<uint8_t> scaled(static_cast<size_t>(width) * height);
  // Each picture pixel becomes a square block: at scale 3, output columns 957 to 959 all read
  // picture column 319.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      scaled[static_cast<size_t>(y) * width + x] =
          picture[(y / scale) * PictureWidth + x / scale];
  if (!WriteIndexedPng(paths[2], scaled.data(), width, height, palette6)) {
    Fail(paths[2], "cannot write the PNG");
    return 1;
  }
  return 0;
}
