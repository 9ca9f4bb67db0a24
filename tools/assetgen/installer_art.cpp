// An evening sky as on the menu, the name stacked as in its margin, and a
// corner of a board with a winning run and a piece falling into it.
#include "installer_art.h"

#include <cstddef>

#include "canvas.h"
#include "colours.h"
#include "lettering.h"
#include "platform/machine/colours.h"
#include "scenery.h"
#include "sheet.h"
#include "sheet_layout.h"

namespace {

// The art is drawn at half the size the installer shows, then doubled, so its
// pixels are the game's own.
constexpr int Scale = 2;
constexpr int ArtW = InstallerArtWidth / Scale, ArtH = InstallerArtHeight / Scale;

TextStyle TitleStyle() {
  return {.FillRamp = GoldRamp, .TopShade = 15, .BottomShade = 6, .OutlineColour = Ink,
          .ShadowColour = Shade(SkyRamp, 0), .ShadowDx = 1, .ShadowDy = 2};
}

void DrawArt(Picture& picture) {
  ClearPicture(picture, 0);
  const Tile art = SubTile(WholePicture(picture), 0, 0, ArtW, ArtH);
  DrawSky(art, 0.0, 27.0);
  DrawStars(art, 18, 11u, 100);
  DrawHills(art, 132, 5, 0.9, 4);
  DrawHills(art, 146, 3, 3.7, 2);
  PaintCentredLine(art, "Drop", 2, 6, TitleStyle());
  PaintCentredLine(art, "haven", 2, 38, TitleStyle());

  // Three columns of board cells, cut from the sprite sheet, with the
  // player's diagonal run lit.
  static Picture sheet;
  DrawSheet(sheet);
  const int E = EmptyCell, H = HumanCell, C = ComputerCell, W = WinningCell;
  const int cells[3][3] = {{E, C, W}, {C, W, H}, {W, H, C}};
  const int left = (ArtW - 3 * 20) / 2, top = ArtH - 3 * 20 - 4;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      CopyTransparent(art, left + 20 * c, top + 20 * r, SpriteTile(sheet, cells[r][c]));
  // The computer's answer, falling into the empty cell.
  DrawTrail(art, left + 10, top - 26, top - 16);
  DrawLoosePiece(art, left + 10, top - 8, GoldRamp);
}

}  // namespace

std::vector<uint8_t> InstallerArtRgb() {
  static Picture picture;
  DrawArt(picture);
  Palette6 palette;
  BuildGamePalette(palette);
  std::vector<uint8_t> rgb(static_cast<std::size_t>(InstallerArtWidth) * InstallerArtHeight * 3);
  for (int y = 0; y < InstallerArtHeight; ++y)
    for (int x = 0; x < InstallerArtWidth; ++x) {
      const uint8_t index = PixelAt(picture, x / Scale, y / Scale);
      uint8_t* out = &rgb[(static_cast<std::size_t>(y) * InstallerArtWidth + x) * 3];
      for (int c = 0; c < 3; ++c) out[c] = WidenComponent(palette.Rgb[3 * index + c]);
    }
  return rgb;
}
