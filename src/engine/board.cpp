#include "engine/board.h"

#include <initializer_list>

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

// The line of direction dir whose reference end lies d steps from the cell:
// its leftmost column s and lowest row t, and whether it fits on the board.
// Reference ends: left (horizontal), bottom (vertical), lower left (rising),
// lower right (falling).
bool LineStart(LineDirection dir, int col, int row, int d, int& s, int& t) {
  const int n = Settings.WinLength;
  const int a = Settings.Columns - n + 1, b = Settings.Rows - n + 1;
  switch (dir) {
    case Horizontal: s = col - d; t = row; break;
    case Vertical: s = col; t = row - d; break;
    case Rising: s = col - d; t = row - d; break;
    case Falling: s = col + d - (n - 1); t = row - d; break;
  }
  // Start columns 1..a and start rows 1..b are exactly the lines that fit.
  const bool columnFits = s >= 1 && s <= a, rowFits = t >= 1 && t <= b;
  if (dir == Horizontal) return columnFits;
  if (dir == Vertical) return rowFits;
  return columnFits && rowFits;
}

}  // namespace

// Horizontal lines first, row by row from the bottom; then vertical ones
// column by column; then the rising and the falling diagonals.
int LineNumber(LineDirection dir, int s, int t) {
  const int c = Settings.Columns, r = Settings.Rows, n = Settings.WinLength;
  const int a = c - n + 1, b = r - n + 1;
  switch (dir) {
    case Horizontal: return (t - 1) * a + s;
    case Vertical: return a * r + (s - 1) * b + t;
    case Rising: return a * r + b * c + (s - 1) * b + t;
    case Falling: return a * r + b * c + a * b + (s - 1) * b + t;
  }
  return 0;
}

void BuildLines() {
  for (LineDirection dir : {Horizontal, Vertical, Rising, Falling}) {
    for (int col = 1; col <= Settings.Columns; ++col) {
      for (int row = 1; row <= Settings.Rows; ++row) {
        for (int d = 0; d < Settings.WinLength; ++d) {
          int s = 0, t = 0;
          if (LineStart(dir, col, row, d, s, t)) {
            AddLineToCell(CellLines[col][row], static_cast<int16_t>(LineNumber(dir, s, t)));
          }
        }
      }
    }
  }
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
