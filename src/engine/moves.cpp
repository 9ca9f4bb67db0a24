/*
 * Plays and takes back pieces while keeping, for each side, a running score of every possible
 * winning line. A drop finds the lowest free row, sets the cell and updates the lines that
 * CellLines gives for it; taking back undoes both. Wins are then read from the scores alone,
 * without looking at the board. The scores match the board only if NewGame ran first and moves are
 * taken back in reverse order.
 */
#include "engine/moves.h"

#include "engine/settings.h"

int16_t ColumnHeight(const BoardTable& board, int16_t column) {
  int16_t height = 0;
  while (height < Settings.Rows && board[column][height + 1] != Empty) ++height;
  return height;
}

bool DropPiece(BoardTable& board, ScoreTable& scores, uint8_t side, int16_t column) {
  const int16_t row = static_cast<int16_t>(ColumnHeight(board, column) + 1);
  if (row > Settings.Rows) return false;
  board[column][row] = side;
  ScoreMove(scores, column, row, side);
  return true;
}

// A line starts at 1, so with WinLength 4 one side's pieces bring it to 2, 4, 8 and 16, the full
// score. An opposing piece makes it negative and doubling keeps it negative, so a blocked line
// never counts as won.
void ScoreMove(ScoreTable& scores, int16_t column, int16_t row, uint8_t side) {
  const LineList& list = CellLines[column][row];
  for (int e = 1; e <= ListCapacity && list[e] != -1; ++e) {
    const int16_t line = list[e];
    scores[side][line] *= 2;
    scores[1 - side][line] -= 1000;
  }
}

void TakeBack(BoardTable& board, ScoreTable& scores, uint8_t side, int16_t column) {
  const int16_t row = ColumnHeight(board, column);
  // An empty column has nothing to take back; never asked for, but row 0 is
  // no cell and must not be touched.
  if (row == 0) return;
  board[column][row] = Empty;
  UnscoreMove(scores, column, row, side);
}

// Only the reverse order restores a score: 2 blocked is -998, doubled -1996; halving and then
// adding 1000 gives 2 again, while adding first would end at -498.
void UnscoreMove(ScoreTable& scores, int16_t column, int16_t row, uint8_t side) {
  const LineList& list = CellLines[column][row];
  for (int e = 1; e <= ListCapacity && list[e] != -1; ++e) {
    const int16_t line = list[e];
    scores[side][line] /= 2;
    scores[1 - side][line] += 1000;
  }
}

bool HasWon(const ScoreTable& scores, uint8_t side) {
  const int32_t full = PowerOfTwo(Settings.WinLength);
  for (int32_t line = 1; line <= LineCount; ++line) {
    if (scores[side][line] == full) return true;
  }
  return false;
}

bool BoardFull(const BoardTable& board) {
  for (int16_t col = 1; col <= Settings.Columns; ++col) {
    for (int16_t row = 1; row <= Settings.Rows; ++row) {
      if (board[col][row] == Empty) return false;
    }
  }
  return true;
}

GameResult MoveOutcome(const BoardTable& board, const ScoreTable& scores, uint8_t side) {
  if (HasWon(scores, side)) return side == 0 ? HumanWon : ComputerWon;
  return BoardFull(board) ? GameDrawn : GameRunning;
}

void MarkWinningLine(const ScoreTable& scores, uint8_t side, BoardTable& board) {
  const int32_t full = PowerOfTwo(Settings.WinLength);
  // 0 is no line number, so without a completed line nothing is marked.
  int32_t winner = 0;
  // If one piece completed several lines, the one with the highest number is marked.
  for (int32_t line = 1; line <= LineCount; ++line) {
    if (scores[side][line] == full) winner = line;
  }
  if (winner == 0) return;
  // At most WinLength lines of each direction pass through a cell.
  const int entries = 4 * Settings.WinLength;
  for (int16_t col = 1; col <= Settings.Columns; ++col) {
    for (int16_t row = 1; row <= Settings.Rows; ++row) {
      for (int e = 1; e <= entries && e <= ListCapacity; ++e) {
        if (CellLines[col][row][e] == winner) board[col][row] = WinMark;
      }
    }
  }
}
