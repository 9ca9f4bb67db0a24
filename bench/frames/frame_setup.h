// The machine and the pages for the frame benchmarks: the headless backend as
// the display and the mouse, the game's own sheet, background and palette.
#pragma once

#include <cstdint>

// What the set-up found in the game folder.
struct FrameData {
  bool RealSheet;        // pictures.dph was read; otherwise a synthetic sheet
  bool RealBackground;   // back1.dph was read; otherwise a pattern
  bool RealPalette;      // palette.dph was read; otherwise a colour ramp
};

// Resets the headless machine, builds the row table and the sprite table,
// fills the pages and sets the game palette. Called before every benchmark:
// the files are read once, and the background page is put back each time.
const FrameData& SetUpFrames();
// The pointer the next readings find, in picture pixels, no button down.
void PlacePointer(int16_t x, int16_t y);
// Places pieces of both sides and a few winning cells on a Columns x Rows board,
// so a board drawing uses every cell sprite.
void FillBoard(int16_t columns, int16_t rows);
// The board's left edge for the current number of columns, as the game places it.
int16_t BoardLeftEdge();
// "real sheet" or "synthetic sheet", for the benchmark's label.
const char* SheetLabel();
