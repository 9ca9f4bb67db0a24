// Search from fixed positions at the game's depths 4, 5 and 6, on the default
// board and on the two extremes of the 10 x 10 board (the most lines and the
// longest runs), and the literal search on the same positions as the
// baseline. Reports searched nodes (calls of the search) per second; both
// searches visit the same nodes, so the ratio of the rates is the speed-up.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "ai/literal_search.h"
#include "ai/search.h"
#include "engine/board.h"
#include "engine/moves.h"
#include "engine/settings.h"

namespace {

struct BenchPosition {
  const char* Name;
  int16_t Columns, Rows, WinLength;
  std::vector<int16_t> Moves;  // side 0 first, then alternating
};

const BenchPosition kPositions[] = {
    {"7x6n4/empty", 7, 6, 4, {}},
    {"7x6n4/mid8", 7, 6, 4, {4, 4, 3, 5, 3, 3, 5, 2}},
    {"7x6n4/mid10", 7, 6, 4, {4, 4, 4, 3, 5, 5, 3, 6, 2, 2}},
    {"10x10n3/empty", 10, 10, 3, {}},
    {"10x10n3/mid8", 10, 10, 3, {1, 2, 4, 5, 7, 8, 10, 9}},
    {"10x10n3/mid10", 10, 10, 3, {1, 2, 4, 5, 7, 8, 10, 9, 3, 6}},
    {"10x10n7/empty", 10, 10, 7, {}},
    {"10x10n7/mid12", 10, 10, 7, {5, 6, 5, 6, 4, 7, 3, 8, 2, 9, 6, 5}},
    {"10x10n7/mid16", 10, 10, 7, {5, 5, 5, 6, 6, 4, 4, 7, 7, 3, 3, 8, 8, 2, 2, 9}},
};

// Plays the position; false when a move does not fit or a line is complete.
bool SetUpPosition(const BenchPosition& p, uint8_t& side) {
  Settings.Columns = p.Columns;
  Settings.Rows = p.Rows;
  Settings.WinLength = p.WinLength;
  NewGame();
  side = 0;
  for (int16_t col : p.Moves) {
    if (!DropPiece(Board, LineScore, side, col)) return false;
    side = static_cast<uint8_t>(1 - side);
  }
  return !HasWon(LineScore, 0) && !HasWon(LineScore, 1);
}

using SearchFunction = void (*)(uint8_t, int16_t, int16_t, int16_t&, uint16_t&, uint8_t);

template <SearchFunction Run>
void BM_Search(benchmark::State& state, const BenchPosition* position) {
  const uint8_t depth = static_cast<uint8_t>(state.range(0));
  uint8_t side = 0;
  if (!SetUpPosition(*position, side)) {
    state.SkipWithError("position does not play out");
    return;
  }
  uint64_t nodes = 0;
  uint64_t searches = 0;
  for (auto _ : state) {
    int16_t score = 0;
    uint16_t column = 0;
    SearchNodes = 0;
    Run(depth, LossScore, WinScore, score, column, side);
    benchmark::DoNotOptimize(score);
    benchmark::DoNotOptimize(column);
    nodes += SearchNodes;
    ++searches;
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["nodes"] = static_cast<double>(nodes / (searches ? searches : 1));
}

const bool kRegistered = [] {
  for (const BenchPosition& p : kPositions) {
    benchmark::RegisterBenchmark((std::string("Search/") + p.Name).c_str(),
                                 BM_Search<Search>, &p)
        ->DenseRange(4, 6)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("Literal/") + p.Name).c_str(),
                                 BM_Search<LiteralSearch>, &p)
        ->DenseRange(4, 6)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

// Runs the search for a moment first, so that the first case is not measured
// while the processor is still coming up to its working clock.
void WarmUp() {
  uint8_t side = 0;
  SetUpPosition(kPositions[0], side);
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < until) {
    int16_t score = 0;
    uint16_t column = 0;
    Search(5, LossScore, WinScore, score, column, side);
    benchmark::DoNotOptimize(score);
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  WarmUp();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
