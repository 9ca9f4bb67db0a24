// drophaven-analyze [--stats]
//
// Reads positions from standard input, one per line:
//   C R N D F m1 m2 ... mk
// and answers each with "column score", the search's result for the side to
// move, or "invalid". Blank lines and lines starting with '#' get no answer.
// With --stats, nodes and time per position go to standard error.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "ai/search.h"
#include "position_line.h"

int main(int argc, char** argv) {
  bool stats = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stats") == 0) {
      stats = true;
    } else {
      std::fprintf(stderr, "usage: drophaven-analyze [--stats] < positions\n");
      return 2;
    }
  }

  std::string text;
  while (std::getline(std::cin, text)) {
    PositionLine line{};
    const LineKind kind = ParsePositionLine(text, line);
    if (kind == LineKind::Blank) continue;
    uint8_t side = 0;
    if (kind == LineKind::Invalid || !SetUpPosition(line, side)) {
      std::printf("invalid\n");
      std::fflush(stdout);
      continue;
    }
    int16_t score = 0;
    uint16_t column = 0;
    SearchNodes = 0;
    const auto start = std::chrono::steady_clock::now();
    Search(line.Depth, LossScore, WinScore, score, column, side);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%u %d\n", static_cast<unsigned>(column), static_cast<int>(score));
    std::fflush(stdout);
    if (stats) {
      const double ms = std::chrono::duration<double, std::milli>(elapsed).count();
      std::fprintf(stderr, "nodes %llu time %.3f ms\n",
                   static_cast<unsigned long long>(SearchNodes), ms);
    }
  }
  return 0;
}
