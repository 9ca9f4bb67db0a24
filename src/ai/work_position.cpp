/*
 * Rebuilds the working copy in one pass over the lines and one over the cells, taking sums and
 * completed-line counts from the very scores it copies, so they agree.
 */
#include "ai/work_position.h"

#include "engine/moves.h"
#include "engine/settings.h"

int32_t WorkScore[MaxLines + 1][2];
int32_t WorkPositive[2];
int32_t WorkComplete[2];
int32_t WorkFull;
int16_t WorkHeight[11];
WorkCell WorkCells[11][11];

void LoadWorkPosition() {
  const int16_t columns = Settings.Columns, rows = Settings.Rows;
  WorkFull = PowerOfTwo(Settings.WinLength);
  for (int side = 0; side <= 1; ++side) {
    WorkPositive[side] = 0;
    WorkComplete[side] = 0;
    for (int32_t line = 1; line <= LineCount; ++line) {
      const int32_t value = LineScore[side][line];
      WorkScore[line][side] = value;
      if (value > 0) WorkPositive[side] += value;
      // A completed line counts here and in WorkPositive too.
      if (value == WorkFull) ++WorkComplete[side];
    }
  }
  for (int16_t col = 1; col <= columns; ++col) {
    WorkHeight[col] = ColumnHeight(Board, col);
    for (int16_t row = 1; row <= rows; ++row) {
      const LineList& list = CellLines[col][row];
      WorkCell& cell = WorkCells[col][row];
      cell.Count = 0;
      // Reads from index 1 but stores from 0: entries 7, 9, -1 give Count 2; a full list has no
      // -1.
      for (int e = 1; e <= ListCapacity && list[e] != -1; ++e) {
        cell.Lines[cell.Count++] = static_cast<uint16_t>(list[e]);
      }
    }
  }
}
