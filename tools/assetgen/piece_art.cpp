#include "piece_art.h"

#include <cmath>

#include "colours.h"

int LightBand(double dx, double dy) {
  double d = std::sqrt(dx * dx + dy * dy);
  if (d < 1e-9) return 0;
  double f = (-dx - dy) / (d * std::sqrt(2.0));
  return f > 0.38 ? 1 : f < -0.38 ? -1 : 0;
}

namespace {

constexpr double Radius = 7.0;

bool InStar(double x, double y) {
  const double pi = 3.14159265358979;
  double px[10], py[10];
  for (int i = 0; i < 10; ++i) {
    double a = -pi / 2 + i * pi / 5;
    double r = (i % 2 == 0) ? 4.8 : 2.0;
    px[i] = r * std::cos(a);
    py[i] = 0.3 + r * std::sin(a);
  }
  bool in = false;
  for (int i = 0, j = 9; i < 10; j = i++)
    if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i]) in = !in;
  return in;
}

}  // namespace

void PaintPiece(const Tile& tile, int cx, int cy, uint8_t ramp, bool star) {
  for (int y = -8; y < 8; ++y)
    for (int x = -8; x < 8; ++x) {
      double dx = x + 0.5, dy = y + 0.5;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d > Radius) continue;
      int band = LightBand(dx, dy);
      int s;
      if (d > Radius - 0.9) s = 4 + 2 * band;          // the outer edge
      else if (d > Radius - 2.4) s = 10 + 3 * band;    // the rounded rim
      else if (d > Radius - 3.3) s = 7 - 2 * band;     // the engraved ring
      else s = 9;                                      // the face
      if (star) {
        // The star is sunk into the face: dark, with a lit lip below it.
        if (InStar(dx, dy)) s = 2;
        else if (InStar(dx, dy - 1)) s = 13;
      }
      Plot(tile, cx + x, cy + y, Shade(ramp, s));
    }
  // A glint on the rim where the light falls.
  Plot(tile, cx - 4, cy - 5, Shade(ramp, 15));
  Plot(tile, cx - 5, cy - 4, Shade(ramp, 15));
  Plot(tile, cx - 4, cy - 4, Shade(ramp, 14));
}
