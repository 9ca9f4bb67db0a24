#pragma once
#include <cstdint>
// Fills the page from a 64000-byte picture file; a file that cannot be
// opened leaves the page as it was.
void LoadPicture(uint8_t* page, const char* name);
