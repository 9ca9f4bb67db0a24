// Draws every picture and palette of the game and writes them, with the help
// text, into the game folder.
#pragma once

#include <string>

// Returns 0 on success; otherwise prints what went wrong and returns 1.
int GenerateAssets(const std::string& outputDir, const std::string& assetsDir);
