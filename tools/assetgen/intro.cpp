// The intro: the name large over a dawn sky, a row of board cells below it and
// the invitation to begin.
#include "colours.h"
#include "lettering.h"
#include "scenery.h"
#include "sheet.h"
#include "sheet_layout.h"

namespace {

TextStyle BigTitle() {
  return {.FillRamp = GoldRamp, .TopShade = 15, .BottomShade = 6, .OutlineColour = Ink,
          .ShadowColour = Shade(HillRamp, 0), .ShadowDx = 3, .ShadowDy = 3};
}

TextStyle Caption(uint8_t ramp) {
  return {.FillRamp = ramp, .TopShade = 15, .BottomShade = 10, .OutlineColour = Ink,
          .RoundOutline = true};
}

}  // namespace

void DrawIntroScenery(Picture& picture) {
  Tile all = WholePicture(picture);
  DrawSky(all, 0.0, 31.0);
  DrawStars(all, 40, 3u, 70);
  DrawHills(all, 168, 7, 0.4, 5);
  DrawHills(all, 184, 4, 2.9, 3);
  PaintCentredLine(all, "Drophaven", 3, 14, BigTitle());
}

void DrawIntro(Picture& picture) {
  DrawIntroScenery(picture);
  Tile all = WholePicture(picture);
  PaintCentredLine(all, "Drop your pieces - make a row!", 1, 66, Caption(CreamRamp));

  // A strip of board with a winning run, cut from the sprite sheet's cells.
  static Picture sheet;
  DrawSheet(sheet);
  const int E = EmptyCell, H = HumanCell, C = ComputerCell, W = WinningCell;
  const int cells[2][8] = {{E, H, C, W, W, W, W, E}, {C, H, C, H, H, C, H, C}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 8; ++c)
      CopyTransparent(all, 80 + 20 * c, 112 + 20 * r, SpriteTile(sheet, cells[r][c]));
  // A piece falling into the empty hole at the left end.
  DrawTrail(all, 90, 88, 96);
  DrawLoosePiece(all, 90, 103, RedRamp);

  PaintCentredLine(all, "Click or press a key", 1, 172, Caption(GoldRamp));
}
