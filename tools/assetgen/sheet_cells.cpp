// Board cells: a square of the board plate with a round hole, empty or holding
// a piece. Cells tile edge to edge into the whole board.
#include <cmath>
#include <initializer_list>

#include "colours.h"
#include "sheet.h"

namespace {

constexpr double Centre = 10.0;      // between pixels 9 and 10: symmetric
constexpr double HoleRadius = 7.7;
constexpr double PieceRadius = 7.0;

// Light falls from the top left; +1 faces it, -1 turns away.
double Facing(double dx, double dy) {
  double d = std::sqrt(dx * dx + dy * dy);
  if (d < 1e-9) return 0;
  return (-dx - dy) / (d * std::sqrt(2.0));
}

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
      double f = Facing(dx, dy);
      if (d <= HoleRadius) {
        // Inside: the wall facing the light (bottom right) catches some of it.
        int s = 2;
        if (d > HoleRadius - 1.6) s = f < -0.3 ? 6 : f > 0.3 ? 0 : 3;
        else s = 2 + static_cast<int>((dy + 7) / 7.0);   // a faint glow low down
        Plot(t, x, y, Shade(HoleRamp, s));
      } else if (d <= HoleRadius + 1.1) {
        // The plate's bevel around the hole: dark above left, bright below right.
        int s = plateBase + (f > 0.35 ? -3 : f < -0.35 ? 3 : 0);
        Plot(t, x, y, Shade(plateRamp, s));
      }
    }
}

// A piece: a disc with a rounded rim lit from the top left, a flat face inside
// an engraved ring, and a small glint.
void DrawPiece(const Tile& t, uint8_t ramp) {
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) {
      double dx = x + 0.5 - Centre, dy = y + 0.5 - Centre;
      double d = std::sqrt(dx * dx + dy * dy);
      if (d > PieceRadius) continue;
      double f = Facing(dx, dy);
      int s;
      if (d > PieceRadius - 1.0)
        s = 7 + static_cast<int>(std::lround(5 * f)) - 2;   // the outer edge
      else if (d > PieceRadius - 2.2)
        s = 8 + static_cast<int>(std::lround(4 * f));       // the rim
      else if (d > PieceRadius - 3.1)
        s = 7 - static_cast<int>(std::lround(3 * f));       // engraved ring
      else
        s = 9 + static_cast<int>(std::lround(1.5 * f));     // the face
      Plot(t, x, y, Shade(ramp, s));
    }
  Plot(t, 6, 5, Shade(ramp, 15));
  Plot(t, 5, 6, Shade(ramp, 14));
  Plot(t, 6, 6, Shade(ramp, 13));
}

// The computer's mark: a five-pointed star on the face, so that its pieces
// differ from the player's plain discs in shape as well as in colour.
void DrawStar(const Tile& t, uint8_t ramp) {
  const double pi = 3.14159265358979;
  double px[10], py[10];
  for (int i = 0; i < 10; ++i) {
    double a = -pi / 2 + i * pi / 5;
    double r = (i % 2 == 0) ? 4.6 : 1.9;
    px[i] = Centre + r * std::cos(a);
    py[i] = Centre + 0.3 + r * std::sin(a);
  }
  auto inside = [&](double x, double y) {
    bool in = false;
    for (int i = 0, j = 9; i < 10; j = i++)
      if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
        in = !in;
    return in;
  };
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (inside(x + 0.5, y + 0.5)) Plot(t, x, y, Shade(ramp, y < 10 ? 3 : 2));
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
  Tile human = SpriteTile(sheet, 1), computer = SpriteTile(sheet, 2);
  Tile empty = SpriteTile(sheet, 3), winning = SpriteTile(sheet, 4);
  for (const Tile& t : {human, computer, empty}) {
    DrawPlate(t, SteelRamp, plate);
    DrawHole(t, SteelRamp, plate);
  }
  DrawPiece(human, RedRamp);
  DrawPiece(computer, GoldRamp);
  DrawStar(computer, GoldRamp);

  // The winning cell: a golden plate around a glowing disc, so that the line
  // stands out on a board of blue plates and red and gold pieces.
  DrawPlate(winning, AmberRamp, 11);
  DrawHole(winning, AmberRamp, 11);
  DrawPiece(winning, CyanRamp);
  DrawSparkle(winning);
}
