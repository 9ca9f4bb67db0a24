// The playing pieces, shared by the board cells and the scenery.
#pragma once

#include <cstdint>

#include "canvas.h"

// A piece of radius 7 centred on the corner between pixels (cx - 1, cy - 1)
// and (cx, cy): a rounded rim lit from the top left, an engraved ring and a
// flat face with a glint. `star` adds the computer's five-pointed mark.
void PaintPiece(const Tile& tile, int cx, int cy, uint8_t ramp, bool star);

// How much a point at (dx, dy) from a centre faces the light from the top
// left: +1 towards it, 0 across, -1 away.
int LightBand(double dx, double dy);
