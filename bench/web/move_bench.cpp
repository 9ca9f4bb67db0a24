// The computer's move on an empty board at level 3, timed: one program for
// the native build and the page's, so the two can be compared. Prints one
// line per board: columns, rows, run, the median time of a move in
// milliseconds, and the nodes searched.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "ai/search.h"
#include "engine/board.h"
#include "engine/settings.h"

namespace {

struct Case {
  int16_t Columns, Rows, WinLength;
};
constexpr Case Cases[] = {{10, 10, 4}, {10, 10, 3}, {10, 10, 7}, {7, 6, 4}};
constexpr int Runs = 11, WarmUpRuns = 10;

BoardTable BoardCopy;
ScoreTable ScoresCopy;

// Moves timed together: a browser's clock ticks only every 0.1 ms.
constexpr int MovesTimed = 50;

// What the game screen does for the computer's move, less the drawing; the
// search leaves the position as it found it, so the same move is made again.
double TimeMove(uint16_t& column) {
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < MovesTimed; ++i) {
    CurrentSide = 1;
    std::memcpy(BoardCopy, Board, sizeof Board);
    std::memcpy(ScoresCopy, LineScore, sizeof LineScore);
    int16_t score = 0;
    Search(SearchDepth, LossScore, WinScore, score, column, CurrentSide);
    if (std::memcmp(BoardCopy, Board, sizeof Board) != 0) column = 0;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count() / MovesTimed;
}

}  // namespace

int main() {
  for (const Case& c : Cases) {
    Settings = SettingsRecord{c.Columns, c.Rows, c.WinLength, 3, true};
    SearchDepth = DepthTable[3];
    double times[Runs];
    uint16_t column = 0;
    // Untimed first: a browser compiles hot code a second time, optimised,
    // only once it has run a while.
    for (int i = 0; i < WarmUpRuns; ++i) {
      NewGame();
      TimeMove(column);
    }
    for (double& t : times) {
      NewGame();
      SearchNodes = 0;
      t = TimeMove(column);
    }
    std::sort(times, times + Runs);
    std::printf("%d x %d, run of %d: %.3f ms, %llu nodes, column %u\n", c.Columns, c.Rows,
                c.WinLength, times[Runs / 2],
                static_cast<unsigned long long>(SearchNodes / MovesTimed), column);
  }
  return 0;
}
