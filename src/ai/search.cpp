#include "ai/search.h"

#include "ai/lane_position.h"
#include "ai/search_walk.h"
#include "ai/work_position.h"
#include "engine/moves.h"
#include "engine/settings.h"
#include "platform/platform.h"

uint64_t SearchNodes = 0;
int16_t WalkColumns, WalkRows;

void StopOnOwnedLine() {
  ConsoleWriteLine("dit kan niet");
  EndProcess(1);
}

namespace {

// The horizon on the live tables, for a search called with no plies at all.
int16_t LiveHorizon(uint8_t side) {
  const uint8_t other = static_cast<uint8_t>(1 - side);
  int16_t score = static_cast<int16_t>(SumPositiveScores(LineScore, side) -
                                       SumPositiveScores(LineScore, other));
  if (HasWon(LineScore, side)) score = WinScore;
  // Tested second: a position in which both sides own a line counts as lost.
  if (HasWon(LineScore, other)) score = LossScore;
  return score;
}

}  // namespace

// The live Board and LineScore are only read: pieces are played on a working
// copy, so both tables are left exactly as found without a copy of their own.
void Search(uint8_t depth, int16_t alpha, int16_t beta, int16_t& score, uint16_t& column,
            uint8_t side) {
  if (depth == 0) {
    ++SearchNodes;
    score = LiveHorizon(side);
    return;
  }
  WalkColumns = Settings.Columns;
  WalkRows = Settings.Rows;
  if (LoadLanePosition()) {
    score = LaneWalk(depth, alpha, beta, side, column);
  } else {
    LoadWorkPosition();
    score = GeneralWalk(depth, alpha, beta, side, column);
  }
}
