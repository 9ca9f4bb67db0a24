/*
 * Draws one piece as 16 x 16 palette indices and enlarges it into 8-bit pixels, which can then be
 * packed as a PNG. DrawIconPiece must fill the piece first; IconRgba and IconRgbaOn then share one
 * enlarging routine and differ only in scale and ground. Index 0 means no piece throughout, and
 * the ground, or its absence, decides what shows there.
 */
#include "icon_art.h"

#include <cstddef>

#include <stb/stb_image_write.h>

#include "canvas.h"
#include "colours.h"
#include "piece_art.h"
#include "platform/png/png_file.h"

void DrawIconPiece(IconPiece& piece) {
  static Picture canvas;
  ClearPicture(canvas, 0);
  const Tile tile = SubTile(WholePicture(canvas), 0, 0, IconBaseSize, IconBaseSize);
  // The computer's piece, whose star makes it the game's own mark, centred
  // as in a board cell.
  PaintPiece(tile, IconBaseSize / 2, IconBaseSize / 2, GoldRamp, true);
  for (int y = 0; y < IconBaseSize; ++y)
    for (int x = 0; x < IconBaseSize; ++x) piece.Pixels[y * IconBaseSize + x] = PixelAt(canvas, x, y);
}

namespace {

std::vector<uint8_t> PieceOn(const IconPiece& piece, int size, int scale, const uint8_t* ground) {
  Palette6 palette;
  BuildGamePalette(palette);
  std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  // Size 512 at scale 24 leaves (512 - 384) / 2 = 64 pixels on each side; a piece that fills the
  // square has margin 0.
  const int margin = (size - scale * IconBaseSize) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int px = x - margin, py = y - margin;
      const bool inside = px >= 0 && py >= 0 && px < scale * IconBaseSize && py < scale * IconBaseSize;
      // Testing inside first keeps the index within the 16 x 16 array; dividing by scale repeats
      // each source pixel as a block.
      const uint8_t index = inside ? piece.Pixels[(py / scale) * IconBaseSize + px / scale] : 0;
      uint8_t* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c)
        out[c] = index != 0 ? WidenComponent(palette.Rgb[3 * index + c]) : ground ? ground[c] : 0;
      out[3] = index != 0 || ground ? 255 : 0;
    }
  return rgba;
}

}  // namespace

void AppendToString(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

std::vector<uint8_t> IconRgba(const IconPiece& piece, int size) {
  return PieceOn(piece, size, size / IconBaseSize, nullptr);
}

std::vector<uint8_t> IconRgbaOn(const IconPiece& piece, int size, int scale, const uint8_t ground[3]) {
  return PieceOn(piece, size, scale, ground);
}

std::string PngBytes(const uint8_t* pixels, int width, int height, int channels) {
  std::string png;
  // The stride is width * channels, so rows must be packed without padding.
  if (stbi_write_png_to_func(AppendToString, &png, width, height, channels, pixels, width * channels) == 0)
    return {};
  return png;
}
