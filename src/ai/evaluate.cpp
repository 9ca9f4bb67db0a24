#include "ai/evaluate.h"

#include "engine/board.h"

int16_t SumPositiveScores(const ScoreTable& scores, uint8_t side) {
  // At most LineCount x 2^WinLength = 14336, so the sum fits in 16 bits.
  int32_t sum = 0;
  for (int32_t line = 1; line <= LineCount; ++line) {
    if (scores[side][line] > 0) sum += scores[side][line];
  }
  return static_cast<int16_t>(sum);
}
