#pragma once
#include "video/pages.h"
// Fills the palette from the last 768 bytes of the file, keeping the top six bits.
void LoadPalette(const char* name, Palette& palette);
