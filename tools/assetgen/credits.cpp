// The credits: the product's name and its makers over a night sky.
#include "colours.h"
#include "lettering.h"
#include "scenery.h"

namespace {

TextStyle Line(uint8_t ramp, bool outlined) {
  TextStyle s{};
  s.FillRamp = ramp;
  s.TopShade = 15;
  s.BottomShade = 9;
  s.OutlineColour = outlined ? Ink : 0;
  s.RoundOutline = true;
  s.ShadowColour = outlined ? Shade(HillRamp, 0) : Ink;
  s.ShadowDx = outlined ? 2 : 1;
  s.ShadowDy = outlined ? 2 : 1;
  return s;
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
