// The game's icon: one playing piece exactly as the board cells show it, on
// a transparent ground, enlarged by whole pixels so that it stays crisp.
#pragma once

#include <cstdint>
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
