// The full-screen pictures and the pieces of scenery they share.
#pragma once

#include <cstdint>

#include "canvas.h"

void DrawMenuBackground(Picture& picture);   // "back1.dph", game palette
void DrawIntro(Picture& picture);            // "Intro.dph", intro palette
void DrawCredits(Picture& picture);          // "credits.dph", credits palette
// The intro's sky, hills and name alone, in the intro palette: the web page's
// own screens stand on it.
void DrawIntroScenery(Picture& picture);

// A sky from SkyRamp, shade rising from top to bottom, bands blended by dither.
void DrawSky(const Tile& tile, double fromShade, double toShade);
// Rolling hills from HillRamp along the bottom of the tile.
void DrawHills(const Tile& tile, int baseY, int amplitude, double phase, int shade);
// A few stars in the tile where the sky is dark; the seed picks their places.
void DrawStars(const Tile& tile, int count, unsigned seed, int maxY);
// A free-standing piece: ramp is RedRamp or GoldRamp (the latter with a star).
void DrawLoosePiece(const Tile& tile, int cx, int cy, uint8_t ramp);
// A short shining trail above a falling piece.
void DrawTrail(const Tile& tile, int cx, int top, int bottom);
