// The game's icon as a Windows icon file (.ico): every size of the icon
// theme, the small ones as 32-bit bitmaps with their mask (which every
// Windows draws), the large ones as PNG (as Windows keeps them).
#pragma once

#include <string>

#include "icon_art.h"

// The whole file; empty when a PNG could not be made.
std::string IcoFile(const IconPiece& piece);
