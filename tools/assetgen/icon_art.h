// The game's icon: one playing piece exactly as the board cells show it, on
// a transparent ground, enlarged by whole pixels so that it stays crisp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int IconBaseSize = 16;   // the piece's own size on the sheet
inline constexpr int IconSizes[] = {16, 32, 48, 64, 128, 256};

// The piece's colour indices in the game palette, 0 where it is transparent.
struct IconPiece {
  uint8_t Pixels[IconBaseSize * IconBaseSize];
};
void DrawIconPiece(IconPiece& piece);

// The piece at size x size (a multiple of IconBaseSize) as 8-bit red, green,
// blue and alpha, rows from the top.
std::vector<uint8_t> IconRgba(const IconPiece& piece, int size);
// The piece enlarged `scale` times, centred on a size x size square filled
// with the colour `ground` (8-bit red, green, blue), all opaque.
std::vector<uint8_t> IconRgbaOn(const IconPiece& piece, int size, int scale, const uint8_t ground[3]);

// Appends what stb's image writers give to the std::string at context.
void AppendToString(void* context, void* data, int size);

// The PNG file of 8-bit pixels with `channels` components each (3 red,
// green, blue; 4 with alpha), rows from the top; empty if it cannot be made.
std::string PngBytes(const uint8_t* pixels, int width, int height, int channels);
