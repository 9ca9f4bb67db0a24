// The evaluation at the search's horizon.
#pragma once

#include <cstdint>

#include "engine/board.h"

// The sum of side's line scores above 0, at most LineCount x 2^WinLength.
int16_t SumPositiveScores(const ScoreTable& scores, uint8_t side);
