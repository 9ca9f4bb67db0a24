/*
 * Paints skies, hills, stars, loose pieces and trails straight into a tile as palette indices
 * taken from colour ramps. Later drawing replaces earlier pixels, so a scene is built from back to
 * front. Nothing is kept between calls: star places come only from the seed, the count and the
 * tile's measures.
 */
#include "scenery.h"

#include <cmath>

#include "colours.h"
#include "piece_art.h"

void DrawSky(const Tile& tile, double fromShade, double toShade) {
  for (int y = 0; y < tile.H; ++y) {
    // Dividing by H - 1 makes the last row reach toShade exactly; a tile one row high divides by 1
    // instead of 0.
    double s = fromShade + (toShade - fromShade) * y / (tile.H > 1 ? tile.H - 1 : 1);
    int base = static_cast<int>(s);
    double frac = s - base;
    for (int x = 0; x < tile.W; ++x) {
      // At shade 4.25 a pixel becomes 5 where its threshold is below 0.25, and 4 elsewhere.
      int shade = base + (frac > DitherThreshold(x, y) ? 1 : 0);
      if (shade > SkyShades - 1) shade = SkyShades - 1;
      Plot(tile, x, y, static_cast<uint8_t>(SkyRamp + shade));
    }
  }
}

void DrawHills(const Tile& tile, int baseY, int amplitude, double phase, int shade) {
  for (int x = 0; x < tile.W; ++x) {
    double h = std::sin(x * 0.021 + phase) * amplitude + std::sin(x * 0.057 + phase * 2.3) * amplitude * 0.35;
    int top = baseY - static_cast<int>(h);
    // Fills down to the tile's bottom, losing one shade every 12 rows, so nearer hills must be
    // drawn after farther ones.
    for (int y = top; y < tile.H; ++y) {
      // The crest catches a little light.
      int s = y == top ? shade + 2 : shade - (y - top) / 12;
      Plot(tile, x, y, Shade(HillRamp, s));
    }
  }
}

namespace {

// A linear congruential generator; unsigned overflow wraps by definition. The lowest bits repeat
// quickly, so they are shifted away.
unsigned NextRandom(unsigned& state) {
  state = state * 1103515245u + 12345u;
  return (state >> 8) & 0xFFFFu;
}

}  // namespace

void DrawStars(const Tile& tile, int count, unsigned seed, int maxY) {
  unsigned state = seed;
  for (int i = 0; i < count; ++i) {
    // Each star uses three numbers in this order; changing that moves the stars. W and maxY must
    // not be 0.
    int x = static_cast<int>(NextRandom(state) % static_cast<unsigned>(tile.W));
    int y = static_cast<int>(NextRandom(state) % static_cast<unsigned>(maxY));
    int kind = static_cast<int>(NextRandom(state) % 8u);
    if (kind == 0) {
      // A bright star with a small cross of light.
      Plot(tile, x, y, Shade(GlowRamp, 15));
      Plot(tile, x - 1, y, Shade(GlowRamp, 7));
      Plot(tile, x + 1, y, Shade(GlowRamp, 7));
      Plot(tile, x, y - 1, Shade(GlowRamp, 7));
      Plot(tile, x, y + 1, Shade(GlowRamp, 7));
    } else {
      Plot(tile, x, y, Shade(GlowRamp, 3 + kind));
    }
  }
}

void DrawLoosePiece(const Tile& tile, int cx, int cy, uint8_t ramp) {
  // An outline keeps a loose piece clear of any background.
  for (int y = -9; y < 9; ++y)
    for (int x = -9; x < 9; ++x) {
      double dx = x + 0.5, dy = y + 0.5;
      double d2 = dx * dx + dy * dy;
      // A ring between radius 7, where the piece ends, and radius 8.
      if (d2 > 49 && d2 <= 64) Plot(tile, cx + x, cy + y, Ink);
    }
  PaintPiece(tile, cx, cy, ramp, ramp == GoldRamp);
}

void DrawTrail(const Tile& tile, int cx, int top, int bottom) {
  // Three streaks of fading light, the middle one longest, brightest nearest
  // the piece; their upper ends thin out in a dither.
  const int offsets[3] = {-4, 0, 3};
  // For top 10 and bottom 40 the streaks start at 25, 10 and 20.
  const int starts[3] = {(top + bottom) / 2, top, (top * 2 + bottom) / 3};
  for (int k = 0; k < 3; ++k)
    for (int y = starts[k]; y <= bottom; ++y) {
      double t = static_cast<double>(y - starts[k] + 1) / (bottom - starts[k] + 1);
      if (t < 0.5 && t * 2 < DitherThreshold(cx + offsets[k], y)) continue;
      Plot(tile, cx + offsets[k], y, Shade(GlowRamp, static_cast<int>(1 + t * (k == 1 ? 9 : 6))));
    }
}
