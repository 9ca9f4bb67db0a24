// The background of the menu and of the game: a quiet evening sky, hills low
// down, the name at the top left and a little scenery in the margins. The
// middle, where boards of every size stand, holds nothing but the sky.
#include "colours.h"
#include "lettering.h"
#include "scenery.h"

namespace {

TextStyle TitleStyle() {
  return {.FillRamp = GoldRamp, .TopShade = 15, .BottomShade = 7, .OutlineColour = Ink,
          .ShadowColour = Shade(SkyRamp, 0), .ShadowDx = 1, .ShadowDy = 2};
}

}  // namespace

void DrawMenuBackground(Picture& picture) {
  Tile all = WholePicture(picture);
  DrawSky(all, 0.0, 27.0);
  // Stars only in the margins beside the widest board (x 60..259).
  DrawStars(SubTile(all, 0, 0, 58, 200), 14, 7u, 120);
  DrawStars(SubTile(all, 262, 22, 58, 178), 12, 19u, 100);
  DrawHills(all, 186, 5, 1.3, 4);
  DrawHills(all, 194, 3, 4.1, 2);

  // The name, stacked to fit the left margin.
  static TextMask mask;
  LargeText(mask, "Drop", 1);
  PaintText(all, mask, 14, 4, TitleStyle());
  LargeText(mask, "haven", 1);
  PaintText(all, mask, 10, 20, TitleStyle());

  // A small stack of pieces on the left and two falling on the right.
  DrawLoosePiece(all, 30, 126, RedRamp);
  DrawLoosePiece(all, 30, 110, GoldRamp);
  DrawLoosePiece(all, 30, 94, RedRamp);
  DrawTrail(all, 282, 44, 66);
  DrawLoosePiece(all, 282, 76, GoldRamp);
  DrawTrail(all, 302, 88, 116);
  DrawLoosePiece(all, 302, 126, RedRamp);
}
