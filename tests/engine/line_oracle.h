// An independent description of the lines of a board, for checking the
// engine's tables: every line as the list of its cells, taken straight from
// the numbering rule (start cell, direction, number).
#pragma once

#include <array>
#include <vector>

#include "engine/board.h"
#include "engine/settings.h"

struct OracleCell {
  int Column, Row;
};

struct OracleLine {
  int Number;
  int Direction;  // 0 horizontal, 1 vertical, 2 rising, 3 falling
  std::vector<OracleCell> Cells;
};

inline std::vector<OracleLine> OracleLines(int c, int r, int n) {
  const int a = c - n + 1, b = r - n + 1;
  std::vector<OracleLine> lines;
  for (int t = 1; t <= r; ++t)
    for (int s = 1; s <= a; ++s) {
      OracleLine line{(t - 1) * a + s, 0, {}};
      for (int m = 0; m < n; ++m) line.Cells.push_back({s + m, t});
      lines.push_back(line);
    }
  for (int s = 1; s <= c; ++s)
    for (int t = 1; t <= b; ++t) {
      OracleLine line{a * r + (s - 1) * b + t, 1, {}};
      for (int m = 0; m < n; ++m) line.Cells.push_back({s, t + m});
      lines.push_back(line);
    }
  for (int s = 1; s <= a; ++s)
    for (int t = 1; t <= b; ++t) {
      OracleLine line{a * r + b * c + (s - 1) * b + t, 2, {}};
      for (int m = 0; m < n; ++m) line.Cells.push_back({s + m, t + m});
      lines.push_back(line);
    }
  for (int s = 1; s <= a; ++s)
    for (int t = 1; t <= b; ++t) {
      OracleLine line{a * r + b * c + a * b + (s - 1) * b + t, 3, {}};
      for (int m = 0; m < n; ++m) line.Cells.push_back({s + m, t + n - 1 - m});
      lines.push_back(line);
    }
  return lines;
}

// Sets the board size and run length and starts a new game on it.
inline void StartGame(int c, int r, int n) {
  Settings.Columns = static_cast<int16_t>(c);
  Settings.Rows = static_cast<int16_t>(r);
  Settings.WinLength = static_cast<int16_t>(n);
  NewGame();
}

// The entries of a cell's list up to the first -1.
inline std::vector<int> ListOf(int column, int row) {
  std::vector<int> out;
  for (int e = 1; e <= ListCapacity && CellLines[column][row][e] != -1; ++e)
    out.push_back(CellLines[column][row][e]);
  return out;
}

// Every legal board size and run length.
inline std::vector<std::array<int, 3>> AllSettings() {
  std::vector<std::array<int, 3>> all;
  for (int c = MinColumns; c <= MaxColumns; ++c)
    for (int r = MinRows; r <= MaxRows; ++r)
      for (int n = MinWinLength; n <= MaxWinLength && n <= c && n <= r; ++n)
        all.push_back({c, r, n});
  return all;
}
