#include "button_art.h"

#include "colours.h"

ButtonLook NormalLook(uint8_t ramp) { return ButtonLook{ramp, Ink, 0}; }

// A highlighted button is lit up and ringed in gold.
ButtonLook HighlightLook(uint8_t ramp) { return ButtonLook{ramp, Shade(AmberRamp, 13), HighlightLift}; }

namespace {

// Whether (px, py) lies in the rounded rectangle, corner circles of radius r.
bool InRounded(int px, int py, int w, int h, int r) {
  auto corner = [r](int dx, int dy) { return dx * dx + dy * dy <= r * r + r; };
  if (px < r && py < r) return corner(r - px, r - py);
  if (px >= w - r && py < r) return corner(px - (w - 1 - r), r - py);
  if (px < r && py >= h - r) return corner(r - px, py - (h - 1 - r));
  if (px >= w - r && py >= h - r) return corner(px - (w - 1 - r), py - (h - 1 - r));
  return px >= 0 && py >= 0 && px < w && py < h;
}

}  // namespace

void DrawButtonBody(const Tile& tile, int x, int y, int w, int h, int radius, const ButtonLook& look) {
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      if (!InRounded(i, j, w, h, radius)) continue;
      bool edge = !InRounded(i - 1, j, w, h, radius) || !InRounded(i + 1, j, w, h, radius) ||
                  !InRounded(i, j - 1, w, h, radius) || !InRounded(i, j + 1, w, h, radius);
      uint8_t c;
      if (edge) {
        c = look.OutlineColour;
      } else {
        bool top = !InRounded(i, j - 2, w, h, radius);
        bool bottom = !InRounded(i, j + 2, w, h, radius);
        bool left = !InRounded(i - 2, j, w, h, radius);
        bool right = !InRounded(i + 2, j, w, h, radius);
        // A gentle gradient, light above and darker below, with a bright rim
        // at the top and left and a dark one at the bottom and right.
        int s = 10 - (j * 5) / (h > 1 ? h - 1 : 1);
        if (top || left) s = 13;
        if (bottom || right) s = 4;
        if ((top && right) || (bottom && left)) s = 8;
        c = Shade(look.BodyRamp, s + look.Brightness);
      }
      Plot(tile, x + i, y + j, c);
    }
}
