// The sprite sheet: every board cell, button, label, digit and the pointer.
#pragma once

#include "canvas.h"

void DrawSheet(Picture& sheet);

// The pieces of the sheet, each drawn into its own rectangle.
void DrawCells(Picture& sheet);      // sprites 1..4
void DrawIcons(Picture& sheet);      // pointer, Quit, Help, the arrows
void DrawButtons(Picture& sheet);    // Play, Settings, Back, Credits, Default
void DrawLabels(Picture& sheet);     // setting labels and digits

// The sprite's rectangle as a tile of the sheet.
Tile SpriteTile(Picture& sheet, int number);
