#include "icon_art.h"

#include <cstddef>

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

std::vector<uint8_t> IconRgba(const IconPiece& piece, int size) {
  Palette6 palette;
  BuildGamePalette(palette);
  std::vector<uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  const int scale = size / IconBaseSize;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint8_t index = piece.Pixels[(y / scale) * IconBaseSize + x / scale];
      uint8_t* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      for (int c = 0; c < 3; ++c) out[c] = index == 0 ? 0 : WidenComponent(palette.Rgb[3 * index + c]);
      out[3] = index == 0 ? 0 : 255;
    }
  return rgba;
}
