// A 320 x 200 picture of colour indices and the few drawing steps the art needs.
#pragma once

#include <cstdint>

inline constexpr int PictureWidth = 320, PictureHeight = 200;
inline constexpr int PictureBytes = PictureWidth * PictureHeight;

struct Picture {
  uint8_t Pixels[PictureBytes];
};

// A rectangle of a picture; drawing through it never leaves the rectangle, so
// one sprite can never spill into its neighbour on the sheet.
struct Tile {
  Picture* Target;
  int X, Y, W, H;
};

void ClearPicture(Picture& picture, uint8_t colour);
uint8_t PixelAt(const Picture& picture, int x, int y);   // 0 outside

Tile WholePicture(Picture& picture);
Tile SubTile(const Tile& tile, int x, int y, int w, int h);
// Tile coordinates: (0, 0) is the tile's top left corner.
void Plot(const Tile& tile, int x, int y, uint8_t colour);
uint8_t TilePixel(const Tile& tile, int x, int y);   // 0 outside the tile
void FillBox(const Tile& tile, int x, int y, int w, int h, uint8_t colour);

// 4 x 4 ordered-dither threshold in 0..1 for blending two shades.
double DitherThreshold(int x, int y);

// Copies the source tile to (x, y) of the target, leaving colour 0 out.
void CopyTransparent(const Tile& target, int x, int y, const Tile& source);
