// The computer's search written out step by step on the live tables: every
// node copies Board and LineScore and restores them before each column, and
// the horizon and the win tests scan every line. It is the yardstick for the
// game's own Search, which must agree with it on column, score and calls for
// every position, and which the benchmark measures against it.
#pragma once

#include <cstdint>

// Calls of LiteralSearch since the counter was last cleared.
extern uint64_t LiteralNodes;

// Same arguments, outputs and stop as Search.
void LiteralSearch(uint8_t depth, int16_t alpha, int16_t beta, int16_t& score, uint16_t& column,
                   uint8_t side);
