#include "ai/literal_search.h"

#include <cstring>

#include "ai/evaluate.h"
#include "ai/search_score.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "platform/platform.h"

namespace {

void Horizon(int16_t& score, uint8_t side) {
  const uint8_t other = static_cast<uint8_t>(1 - side);
  score = static_cast<int16_t>(SumPositiveScores(LineScore, side) -
                               SumPositiveScores(LineScore, other));
  if (HasWon(LineScore, side)) score = WinScore;
  // Tested second: a position in which both sides own a line counts as lost.
  if (HasWon(LineScore, other)) score = LossScore;
}

// Both sides own a line after a drop that did not complete one: only a root
// position that already held a completed line gets here.
[[noreturn]] void StopOnOwnedLine() {
  ConsoleWriteLine("dit kan niet");
  EndProcess(1);
}

}  // namespace

void LiteralSearch(uint8_t depth, int16_t alpha, int16_t beta, int16_t& score, uint16_t& column,
                   uint8_t side) {
  ++SearchNodes;
  if (depth == 0) {
    Horizon(score, side);
    return;
  }
  const uint8_t other = static_cast<uint8_t>(1 - side);
  const int16_t columns = Settings.Columns;

  int16_t best = LossScore;
  // Reported when no move scores above a loss: the highest column with room.
  uint16_t candidate = 0;
  for (int16_t j = 1; j <= columns; ++j) {
    if (Board[j][Settings.Rows] == Empty) candidate = static_cast<uint16_t>(j);
  }

  BoardTable savedBoard;
  ScoreTable savedScores;
  std::memcpy(savedBoard, Board, sizeof(BoardTable));
  std::memcpy(savedScores, LineScore, sizeof(ScoreTable));

  for (int16_t j = 1; j <= columns; ++j) {
    std::memcpy(Board, savedBoard, sizeof(BoardTable));
    std::memcpy(LineScore, savedScores, sizeof(ScoreTable));
    if (best >= beta) continue;
    if (!DropPiece(Board, LineScore, side, j)) continue;
    if (HasWon(LineScore, side)) {
      score = WinAt(depth);
      column = static_cast<uint16_t>(j);
      TakeBack(Board, LineScore, side, j);
      return;
    }
    if (HasWon(LineScore, other)) StopOnOwnedLine();
    if (best > alpha) alpha = best;
    int16_t childScore = 0;
    uint16_t childColumn = 0;
    LiteralSearch(static_cast<uint8_t>(depth - 1), static_cast<int16_t>(-beta),
                  static_cast<int16_t>(-alpha), childScore, childColumn, other);
    TakeBack(Board, LineScore, side, j);
    const int16_t v = static_cast<int16_t>(-childScore);
    if (v > best) {
      best = v;
      candidate = static_cast<uint16_t>(j);
    }
  }
  score = best;
  column = candidate;
}
