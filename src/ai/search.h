// The computer's search: negamax with alpha-beta over the columns.
#pragma once

#include <cstdint>

#include "ai/evaluate.h"
#include "ai/search_score.h"

// Searches the live Board and LineScore for side; leaves both as it found them.
// column is written only when depth >= 1; it is 0 when no column has room.
void Search(uint8_t depth, int16_t alpha, int16_t beta, int16_t& score, uint16_t& column,
            uint8_t side);
