// The picture down the side of the Windows installer's first and last pages,
// drawn from the game's own scenery at the game's pixel size and enlarged.
#pragma once

#include <cstdint>
#include <vector>

// The size those pages show it at.
inline constexpr int InstallerArtWidth = 164, InstallerArtHeight = 314;

// 8-bit red, green and blue, rows from the top.
std::vector<uint8_t> InstallerArtRgb();
