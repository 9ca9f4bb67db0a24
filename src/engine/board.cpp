#include "engine/board.h"

#include "engine/settings.h"

BoardTable Board;
CellLineTable CellLines;
int32_t LineCount;
ScoreTable LineScore;
int32_t FullScore;
uint8_t CurrentSide;

void NewGame() {
  const int32_t c = Settings.Columns, r = Settings.Rows, n = Settings.WinLength;
  LineCount = 4 * c * r - 3 * c * n - 3 * r * n + 3 * c + 3 * r + 2 * n * n - 4 * n + 2;

  // The whole 10 x 10 area, so nothing of a larger earlier board survives.
  for (int col = 1; col <= 10; ++col) {
    for (int row = 1; row <= 10; ++row) {
      Board[col][row] = Empty;
      for (int e = 1; e <= ListCapacity; ++e) CellLines[col][row][e] = -1;
    }
  }
  for (int side = 0; side <= 1; ++side) {
    for (int line = 1; line <= MaxLines; ++line) LineScore[side][line] = 1;
  }
  FullScore = PowerOfTwo(Settings.WinLength);
  BuildLines();
  CurrentSide = 0;
}

namespace {

// One pass of BuildLines for one direction. For a cell and a distance d,
// startOf gives the leftmost-lowest cell (s, t) of the candidate line and
// whether the line lies inside the board; numberOf gives its number.
template <typename StartOf, typename NumberOf>
void NumberDirection(StartOf startOf, NumberOf numberOf) {
  const int c = Settings.Columns, r = Settings.Rows, n = Settings.WinLength;
  for (int col = 1; col <= c; ++col) {
    for (int row = 1; row <= r; ++row) {
      for (int d = 0; d < n; ++d) {
        int s = 0, t = 0;
        if (startOf(col, row, d, s, t)) {
          AddLineToCell(CellLines[col][row], static_cast<int16_t>(numberOf(s, t)));
        }
      }
    }
  }
}

}  // namespace

void BuildLines() {
  const int c = Settings.Columns, r = Settings.Rows, n = Settings.WinLength;
  const int a = c - n + 1, b = r - n + 1;
  // Start columns 1..a and start rows 1..b are exactly the lines that fit.
  auto fitsColumn = [a](int s) { return s >= 1 && s <= a; };
  auto fitsRow = [b](int t) { return t >= 1 && t <= b; };

  // Horizontal: counted from the left end.
  NumberDirection(
      [&](int col, int row, int d, int& s, int& t) {
        s = col - d;
        t = row;
        return fitsColumn(s);
      },
      [&](int s, int t) { return (t - 1) * a + s; });
  // Vertical: counted from the bottom end.
  NumberDirection(
      [&](int col, int row, int d, int& s, int& t) {
        s = col;
        t = row - d;
        return fitsRow(t);
      },
      [&](int s, int t) { return a * r + (s - 1) * b + t; });
  // Rising diagonal: counted from the lower left end.
  NumberDirection(
      [&](int col, int row, int d, int& s, int& t) {
        s = col - d;
        t = row - d;
        return fitsColumn(s) && fitsRow(t);
      },
      [&](int s, int t) { return a * r + b * c + (s - 1) * b + t; });
  // Falling diagonal: counted from the lower right end (col + d, row - d).
  NumberDirection(
      [&](int col, int row, int d, int& s, int& t) {
        s = col + d - (n - 1);
        t = row - d;
        return fitsColumn(s) && fitsRow(t);
      },
      [&](int s, int t) { return a * r + b * c + a * b + (s - 1) * b + t; });
}

void AddLineToCell(LineList& list, int16_t line) {
  for (int e = 1; e <= ListCapacity; ++e) {
    if (list[e] == -1) {
      list[e] = line;
      return;
    }
  }
}

int16_t PowerOfTwo(int16_t n) {
  int16_t result = 1;
  for (int16_t i = 1; i <= n; ++i) result = static_cast<int16_t>(result * 2);
  return result;
}
