// Setting up positions for the search tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/board.h"
#include "engine/moves.h"
#include "line_oracle.h"

// Starts a game on c x r with run length n and drops the columns in order,
// the sides alternating from first. Returns the side to move.
inline uint8_t PlayPosition(int c, int r, int n, uint8_t first, const std::vector<int>& columns) {
  StartGame(c, r, n);
  uint8_t side = first;
  for (int col : columns) {
    EXPECT_TRUE(DropPiece(Board, LineScore, side, static_cast<int16_t>(col)))
        << "column " << col << " is full";
    side = static_cast<uint8_t>(1 - side);
  }
  EXPECT_FALSE(HasWon(LineScore, 0));
  EXPECT_FALSE(HasWon(LineScore, 1));
  return side;
}

struct LivePosition {
  BoardTable BoardCopy;
  ScoreTable Scores;
};

inline LivePosition TakeCopy() {
  LivePosition p;
  std::memcpy(p.BoardCopy, Board, sizeof(BoardTable));
  std::memcpy(p.Scores, LineScore, sizeof(ScoreTable));
  return p;
}

inline bool Unchanged(const LivePosition& p) {
  return std::memcmp(p.BoardCopy, Board, sizeof(BoardTable)) == 0 &&
         std::memcmp(p.Scores, LineScore, sizeof(ScoreTable)) == 0;
}

// Deterministic pseudo-random numbers for generated positions.
struct Lcg {
  uint32_t State;
  int Next(int bound) {
    State = State * 1664525u + 1013904223u;
    return static_cast<int>((State >> 8) % static_cast<uint32_t>(bound));
  }
};

// Plays up to `moves` random drops from a new game, never completing a line
// and never filling the board. Returns the side to move.
inline uint8_t RandomPosition(int c, int r, int n, int moves, Lcg& rng) {
  StartGame(c, r, n);
  uint8_t side = 0;
  for (int played = 0; played < moves && played < c * r - 1; ++played) {
    bool placed = false;
    for (int attempt = 0; attempt < 4 * c && !placed; ++attempt) {
      const int16_t col = static_cast<int16_t>(1 + rng.Next(c));
      if (!DropPiece(Board, LineScore, side, col)) continue;
      if (HasWon(LineScore, side)) {
        TakeBack(Board, LineScore, side, col);
        continue;
      }
      placed = true;
    }
    if (!placed) break;
    side = static_cast<uint8_t>(1 - side);
  }
  return side;
}
