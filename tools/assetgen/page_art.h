// The web page's own art: its icons, and what its own screens (while the game
// loads, after it ends) are drawn with, all in the game's own look.
#pragma once

#include <string>

#include "icon_art.h"

// Writes into dir: icon-32.png (the tab's icon), icon-192.png and
// icon-512.png (an installed page's), icon-maskable.png (the piece inside the
// middle circle a system may cut an icon to, on the sky), backdrop.png (the
// intro's sky, hills and name, 320 x 200) and look.json (the colours of the
// page's words and bar, and the game's font). False, with a line on
// standard error, when a file cannot be written.
bool WritePageArt(const IconPiece& piece, const std::string& dir);
