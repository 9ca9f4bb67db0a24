// The pieces of the sprite sheet, each drawn into its own rectangles by its
// own file; DrawSheet puts them together.
#pragma once

#include "canvas.h"

void DrawCells(Picture& sheet);      // the board cells
void DrawIcons(Picture& sheet);      // pointer, Quit, Help, the arrows
void DrawButtons(Picture& sheet);    // Play, Settings, Back, Credits, Default
void DrawLabels(Picture& sheet);     // setting labels and digits
