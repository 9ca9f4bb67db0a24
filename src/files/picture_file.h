#pragma once
#include <cstdint>
// Fills the page from the first 64000 bytes of a picture file. A file that
// cannot be opened (missing, unreadable, not a regular file) leaves the page
// as it was; a shorter file ends the run with error 100.
void LoadPicture(uint8_t* page, const char* name);
