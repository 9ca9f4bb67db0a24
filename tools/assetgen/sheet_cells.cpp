// Board cells: a square of the board plate with a round hole, empty or holding
// a piece. Cells tile edge to edge into the whole board.
#include <cmath>
#include <initializer_list>

#include "colours.h"
#include "piece_art.h"
#include "sheet_layout.h"
#include "sheet_parts.h"

namespace {

constexpr double Centre = 10.0;      // between pixels 9 and 10: symmetric
constexpr double HoleRadius = 7.7;

// The plate: a panel with a lit top and left edge and a shaded bottom and
// right edge, so that a board reads as a grid of cells.
void DrawPlate(const Tile& t, uint8_t ramp, int base) {
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      int s = base;
      if (y == 0 || x == 0) s = base + 3;
      if (y == 19 || x == 19) s = base - 3;
      if ((x == 0 && y == 19) || (x == 19 && y == 0)) s = base;
      Plot(t, x, y, Shade(ramp, s));
    }
  // Four small rivets hold the panel.
  const int rivets[4][2] = {{2, 2}, {17, 2}, {2, 17}, {17, 17}};
  for (const auto& r : rivets) {
    Plot(t, r[0], r[1], Shade(ramp, base + 4));
    Plot(t, r[0] + 1, r[1] + 1, Shade(ramp, base - 3));
  }
}

// The hole's rim: a dark line where the plate ends, and the plate just outside
// lit on the far side of the light.
void DrawHole(const Tile& t, uint8_t plateRamp, int plateBase) {
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      double dx = x + 0.5 - Centre, dy = y + 0.5 - Centre;
      double d = std::sqrt(dx * dx + dy * dy);
      int band = LightBand(dx, dy);
      if (d <= HoleRadius) {
        // Inside: the wall turned to the light (bottom right) catches some of it.
        int s = d > HoleRadius - 1.6 ? 3 - 3 * band : 2;
        Plot(t, x, y, Shade(HoleRamp, s));
      } else if (d <= HoleRadius + 1.1) {
        // The plate's bevel around the hole: dark above left, bright below right.
        Plot(t, x, y, Shade(plateRamp, plateBase - 3 * band));
      }
    }
}

void DrawSparkle(const Tile& t) {
  // A bright four-pointed sparkle in the middle of the glowing disc.
  const char* rows[] = {
      ".....#.....", ".....#.....", "....###....", "....###....", "..#######..", "###########",
      "..#######..", "....###....", "....###....", ".....#.....", ".....#.....",
  };
  for (int r = 0; r < 11; ++r)
    for (int c = 0; c < 11; ++c)
      if (rows[r][c] == '#') {
        bool core = (r >= 4 && r <= 6 && c >= 4 && c <= 6);
        Plot(t, 4 + c, 4 + r, core ? White : Shade(CyanRamp, 14));
      }
}

}  // namespace

void DrawCells(Picture& sheet) {
  const int plate = 7;
  Tile human = SpriteTile(sheet, HumanCell), computer = SpriteTile(sheet, ComputerCell);
  Tile empty = SpriteTile(sheet, EmptyCell), winning = SpriteTile(sheet, WinningCell);
  for (const Tile& t : {human, computer, empty}) {
    DrawPlate(t, SteelRamp, plate);
    DrawHole(t, SteelRamp, plate);
  }
  // The computer's pieces carry a star, so that they differ from the
  // player's plain discs in shape as well as in colour.
  PaintPiece(human, 10, 10, RedRamp, false);
  PaintPiece(computer, 10, 10, GoldRamp, true);

  // The winning cell: a golden plate around a glowing disc, so that the line
  // stands out on a board of blue plates and red and gold pieces.
  DrawPlate(winning, AmberRamp, 11);
  DrawHole(winning, AmberRamp, 11);
  PaintPiece(winning, 10, 10, CyanRamp, false);
  DrawSparkle(winning);
}
