// The window's icon, generated at build time from the game's own piece by
// drophaven-icongen.
#pragma once

#include <cstdint>

inline constexpr int WindowIconSize = 64;
// ARGB, rows from the top.
extern const uint32_t WindowIconPixels[WindowIconSize * WindowIconSize];
