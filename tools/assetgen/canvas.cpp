/*
 * Pixel access to a picture of colour indices, directly or through tiles. Drawing ends in Plot,
 * which drops whatever falls outside the tile or the picture, so callers may pass coordinates
 * beyond the edges. Tiles only point at their picture, which must outlive them.
 */
#include "canvas.h"

#include <cstring>

void ClearPicture(Picture& picture, uint8_t colour) {
  std::memset(picture.Pixels, colour, sizeof picture.Pixels);
}

uint8_t PixelAt(const Picture& picture, int x, int y) {
  if (x < 0 || y < 0 || x >= PictureWidth || y >= PictureHeight) return 0;
  return picture.Pixels[y * PictureWidth + x];
}

Tile WholePicture(Picture& picture) { return Tile{&picture, 0, 0, PictureWidth, PictureHeight}; }

Tile SubTile(const Tile& tile, int x, int y, int w, int h) {
  // Keep the sub-tile inside its parent.
  int left = x < 0 ? 0 : x, top = y < 0 ? 0 : y;
  // For a parent 16 wide, x = -2 and w = 10 give left 0 and right 8. The new tile's origin is the
  // clipped corner, not the one asked for.
  int right = x + w > tile.W ? tile.W : x + w, bottom = y + h > tile.H ? tile.H : y + h;
  // A request wholly outside gets size 0 instead of a negative one: x = 20, w = 4 in the same
  // parent ends with left and right both 20.
  if (right < left) right = left;
  if (bottom < top) bottom = top;
  return Tile{tile.Target, tile.X + left, tile.Y + top, right - left, bottom - top};
}

void Plot(const Tile& tile, int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= tile.W || y >= tile.H) return;
  int px = tile.X + x, py = tile.Y + y;
  if (px < 0 || py < 0 || px >= PictureWidth || py >= PictureHeight) return;
  tile.Target->Pixels[py * PictureWidth + px] = colour;
}

uint8_t TilePixel(const Tile& tile, int x, int y) {
  if (x < 0 || y < 0 || x >= tile.W || y >= tile.H) return 0;
  return PixelAt(*tile.Target, tile.X + x, tile.Y + y);
}

void FillBox(const Tile& tile, int x, int y, int w, int h, uint8_t colour) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) Plot(tile, i, j, colour);
}

double DitherThreshold(int x, int y) {
  static const int Bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The added half keeps thresholds strictly between 0 and 1, from 0.03125 to 0.96875.
  return (Bayer[y & 3][x & 3] + 0.5) / 16.0;
}

void CopyTransparent(const Tile& target, int x, int y, const Tile& source) {
  for (int j = 0; j < source.H; ++j)
    for (int i = 0; i < source.W; ++i) {
      uint8_t c = TilePixel(source, i, j);
      if (c != 0) Plot(target, x + i, y + j, c);
    }
}
