// The computer's search written out step by step on the live tables: every
// node copies Board and LineScore and restores them before each column, and
// the horizon and the win tests scan every line. Search takes it for the
// positions its lane walk does not (see lane_walk.h); the tests hold Search
// to it on column, score and calls for every position, and the benchmark
// measures Search against it.
#pragma once

#include <cstdint>

// Same arguments, outputs and stop as Search; it counts its calls in
// SearchNodes.
void LiteralSearch(uint8_t depth, int16_t alpha, int16_t beta, int16_t& score, uint16_t& column,
                   uint8_t side);
