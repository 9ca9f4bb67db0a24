#pragma once
#include "video/pages.h"
// Fills the palette from the last 768 bytes of the file, keeping the top six
// bits of each component. A file that cannot be opened ends the run with
// error 103, one shorter than 768 bytes with error 100.
void LoadPalette(const char* name, Palette& palette);
