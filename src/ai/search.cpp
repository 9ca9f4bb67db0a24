#include "ai/search.h"

#include "ai/lane_position.h"
#include "ai/lane_walk.h"
#include "ai/literal_search.h"
#include "engine/settings.h"

// Every position of a game takes the lane walk, which plays on a copy of its
// own and only reads the live tables. Tables no game produces, and a search
// with no plies at all, take the literal search: the same nodes and answers,
// at the cost of passes over every line.
void Search(uint8_t depth, int16_t alpha, int16_t beta, int16_t& score, uint16_t& column,
            uint8_t side) {
  if (depth >= 1 && LoadLanePosition()) {
    WalkColumns = Settings.Columns;
    WalkRows = Settings.Rows;
    score = LaneWalk(depth, alpha, beta, side, column);
    return;
  }
  LiteralSearch(depth, alpha, beta, score, column, side);
}
