// The credits: the product's name and its makers over a night sky.
#include "colours.h"
#include "lettering.h"
#include "scenery.h"

namespace {

// An outlined line stands out with a deeper shadow; a plain one has a thin shadow only.
TextStyle Line(uint8_t ramp, bool outlined) {
  if (outlined)
    return {.FillRamp = ramp, .TopShade = 15, .BottomShade = 9, .OutlineColour = Ink,
            .RoundOutline = true, .ShadowColour = Shade(HillRamp, 0), .ShadowDx = 2, .ShadowDy = 2};
  return {.FillRamp = ramp, .TopShade = 15, .BottomShade = 9, .RoundOutline = true,
          .ShadowColour = Ink, .ShadowDx = 1, .ShadowDy = 1};
}

}  // namespace

void DrawCredits(Picture& picture) {
  Tile all = WholePicture(picture);
  DrawSky(all, 0.0, 31.0);
  DrawStars(all, 60, 11u, 150);
  DrawHills(all, 190, 4, 2.2, 3);

  PaintCentredLine(all, "Drophaven", 3, 6, Line(GoldRamp, true));
  PaintCentredLine(all, "The drop-and-line-up game", 1, 56, Line(CreamRamp, false));
  PaintCentredLine(all, "made by", 1, 84, Line(SlateRamp, false));
  PaintCentredLine(all, "The Drophaven developers", 1, 100, Line(GoldRamp, true));
  PaintCentredLine(all, "Game, pictures and help", 1, 126, Line(CreamRamp, false));
  PaintCentredLine(all, "drawn and written by them", 1, 142, Line(CreamRamp, false));
  PaintCentredLine(all, "Click or press a key", 1, 176, Line(CyanRamp, true));

  DrawLoosePiece(all, 24, 30, RedRamp);
  DrawLoosePiece(all, 296, 30, GoldRamp);
  DrawLoosePiece(all, 24, 160, GoldRamp);
  DrawLoosePiece(all, 296, 160, RedRamp);
}
