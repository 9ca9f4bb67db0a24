// The lane walk: the search tree of Search, walked on the lane copy of the
// position (lane_position.h).
//
// It visits exactly the nodes of the literal search (literal_search.h), with
// its snapshot at every node, in the same order, and computes the same
// values; only a node costs a few vector instructions instead of passes over
// every line. It needs an ordinary position: no completed line, and every
// positive score a power of two below FullScore, which every position of a
// running game is.
#pragma once

#include <cstdint>

extern int16_t WalkColumns, WalkRows;

// Search from the position loaded by LoadLanePosition, with depth >= 1; the
// column is always written.
int16_t LaneWalk(uint8_t depth, int16_t alpha, int16_t beta, uint8_t side, uint16_t& column);
