/*
 * These tests check the line tables that a new game builds, above all the per-cell lists in
 * CellLines. StartGame fills the global settings and tables, and each test then reads CellLines,
 * LineCount, FullScore, Board or LineScore directly. One sweep over the legal sizes compares the
 * lists with lines computed separately by OracleLines; smaller tables of cases pin down chosen
 * boards, cells and line numbers by hand-checkable values. Since the tables are shared globals, a
 * test has to start its own game before it looks at them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/board.h"
#include "engine/settings.h"
#include "line_oracle.h"

namespace {

// Inverts the table: it scans the list of each cell for the line and notes the cells that carry
// it. A cell that listed the line twice would appear twice in the result, so the comparison also
// catches duplicates. A number that no list holds gives an empty result.
std::vector<int> CellsOfLineAsPairs(int line) {
  std::vector<int> out;  // column * 100 + row, in board order
  // Scans all 10 x 10 cells rather than the active board, so a line that strayed outside the board
  // shows up too. Column outside and row inside makes the output ascending.
  for (int col = 1; col <= 10; ++col)
    for (int row = 1; row <= 10; ++row)
      for (int e = 1; e <= ListCapacity; ++e)
        if (CellLines[col][row][e] == line) out.push_back(col * 100 + row);
  return out;
}

}  // namespace

// Board width, height and run length, with the number of lines expected on that board.
struct CountCase {
  int C, R, N, Count;
};

// GoogleTest finds this overload through the argument's type and uses it to show a failing case
// as, say, "7x6 n=4" instead of raw bytes.
void PrintTo(const CountCase& k, std::ostream* os) {
  *os << k.C << "x" << k.R << " n=" << k.N;
}

class LineCountOf : public ::testing::TestWithParam<CountCase> {};

TEST_P(LineCountOf, KnownBoards) {
  const CountCase& k = GetParam();
  StartGame(k.C, k.R, k.N);
  EXPECT_EQ(LineCount, k.Count);
}

// With a = C - N + 1 and b = R - N + 1 the count is a*R + b*C + 2*a*b. For 7 x 6 and N = 4, a is 4
// and b is 3, giving 24 + 21 + 24 = 69. For 3 x 10 and N = 3, a is 1 and b is 8, giving 10 + 24 +
// 16 = 50.
INSTANTIATE_TEST_SUITE_P(Boards, LineCountOf,
                         ::testing::Values(CountCase{3, 3, 3, 8}, CountCase{7, 6, 4, 69},
                                           CountCase{10, 10, 3, 288},
                                           CountCase{10, 10, 7, 112}, CountCase{4, 6, 4, 24},
                                           CountCase{3, 10, 3, 8 * 3 + 10 + 2 * 8}));

// For every legal board: the count matches a.R + b.C + 2ab, every line stands
// in the lists of exactly its own cells, lists hold no duplicates, hold their
// entries by direction (falling numbers within each, rising ones for the
// falling diagonals) and end in -1 padding, and cells outside the board carry
// no lines.
TEST(LineTable, MatchesIndependentLinesOnEveryLegalBoard) {
  // Longest list met on any board. It reaches 20 for instance at cell (5,5) of a 9 x 9 board with
  // run length 5, which lies on five lines in each of the four directions.
  size_t fullest = 0;
  for (const auto& [c, r, n] : AllSettings()) {
    SCOPED_TRACE(testing::Message() << c << "x" << r << " n=" << n);
    StartGame(c, r, n);
    const int a = c - n + 1, b = r - n + 1;
    // Stops the test at once on a wrong count, because the count sizes the array of seen numbers
    // below.
    ASSERT_EQ(LineCount, a * r + b * c + 2 * a * b);
    ASSERT_LE(LineCount, MaxLines);

    // Expected list per cell: lines through it, sorted by the order the
    // lists use (direction, then falling numbers except falling diagonals).
    std::map<int, std::vector<std::pair<int, int>>> expected;  // cell -> (dir, number)
    const auto lines = OracleLines(c, r, n);
    ASSERT_EQ(static_cast<int>(lines.size()), LineCount);
    // The oracle is checked as well: as many lines as LineCount, numbers within 1 to LineCount and
    // no repeats together mean that each number is used exactly once. Index 0 stays unused.
    std::vector<bool> seen(LineCount + 1, false);
    for (const auto& line : lines) {
      ASSERT_GE(line.Number, 1);
      ASSERT_LE(line.Number, LineCount);
      ASSERT_FALSE(seen[line.Number]) << "number " << line.Number << " used twice";
      seen[line.Number] = true;
      for (const auto& cell : line.Cells)
        expected[cell.Column * 100 + cell.Row].push_back({line.Direction, line.Number});
    }
    for (int col = 1; col <= 10; ++col) {
      for (int row = 1; row <= 10; ++row) {
        // Looking up a cell without lines creates an empty entry, so cells outside the board are
        // expected to have an empty list.
        auto want = expected[col * 100 + row];
        // Only direction 3 sorts upwards. Cell (4,3) of the 7 x 6 board thus gets 57, 53, 49 for
        // its rising diagonals but 60, 62, 64 for its falling ones.
        std::sort(want.begin(), want.end(), [](auto x, auto y) {
          if (x.first != y.first) return x.first < y.first;
          return x.first == 3 ? x.second < y.second : x.second > y.second;
        });
        std::vector<int> wantNumbers;
        for (auto& w : want) wantNumbers.push_back(w.second);
        ASSERT_EQ(ListOf(col, row), wantNumbers) << "cell (" << col << "," << row << ")";
        // ListOf stops at the first -1, so it would miss an entry stored behind a gap. This loop
        // covers the remainder of the list.
        for (size_t e = wantNumbers.size() + 1; e <= ListCapacity; ++e)
          ASSERT_EQ(CellLines[col][row][e], -1);
        fullest = std::max(fullest, wantNumbers.size());
      }
    }
  }
  EXPECT_EQ(fullest, 20u);
}

struct CellListCase {
  int C, R, N, Column, Row;
  std::vector<int> List;
};

void PrintTo(const CellListCase& k, std::ostream* os) {
  *os << k.C << "x" << k.R << " n=" << k.N << " cell (" << k.Column << "," << k.Row << ")";
}

class CellListOf : public ::testing::TestWithParam<CellListCase> {};

TEST_P(CellListOf, WorkedExamples) {
  const CellListCase& k = GetParam();
  StartGame(k.C, k.R, k.N);
  EXPECT_EQ(ListOf(k.Column, k.Row), k.List);
}

// In the first case, row 3 holds horizontals 9 to 12. Verticals start after 24, and column 4 has
// 34 to 36. Rising diagonals start after 45, falling ones after 57. The order of the entries is
// part of the expectation, not just the set.
INSTANTIATE_TEST_SUITE_P(
    Examples, CellListOf,
    ::testing::Values(
        CellListCase{7, 6, 4, 4, 3, {12, 11, 10, 9, 36, 35, 34, 57, 53, 49, 60, 62, 64}},
        CellListCase{3, 3, 3, 2, 2, {2, 5, 7, 8}},
        CellListCase{10, 10, 7, 1, 1, {1, 41, 81}},
        CellListCase{10,
                     10,
                     7,
                     5,
                     5,
                     {20, 19, 18, 17, 60, 59, 58, 57, 96, 91, 86, 81, 99, 102, 105}},
        CellListCase{7, 6, 4, 4, 1, {4, 3, 2, 1, 34, 55, 58}}));

struct LineCellsCase {
  int C, R, N, Line;
  std::vector<int> Cells;  // column * 100 + row, sorted
};

void PrintTo(const LineCellsCase& k, std::ostream* os) {
  *os << k.C << "x" << k.R << " n=" << k.N << " line " << k.Line;
}

class CellsOfLine : public ::testing::TestWithParam<LineCellsCase> {};

TEST_P(CellsOfLine, WorkedExamples) {
  const LineCellsCase& k = GetParam();
  StartGame(k.C, k.R, k.N);
  EXPECT_EQ(CellsOfLineAsPairs(k.Line), k.Cells);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, CellsOfLine,
    ::testing::Values(
        // 3 x 3: rows from the bottom, columns from the left, two diagonals.
        LineCellsCase{3, 3, 3, 1, {101, 201, 301}}, LineCellsCase{3, 3, 3, 3, {103, 203, 303}},
        LineCellsCase{3, 3, 3, 4, {101, 102, 103}}, LineCellsCase{3, 3, 3, 6, {301, 302, 303}},
        LineCellsCase{3, 3, 3, 7, {101, 202, 303}}, LineCellsCase{3, 3, 3, 8, {103, 202, 301}},
        // Default board.
        LineCellsCase{7, 6, 4, 24, {406, 506, 606, 706}},
        LineCellsCase{7, 6, 4, 25, {101, 102, 103, 104}},
        LineCellsCase{7, 6, 4, 45, {703, 704, 705, 706}},
        LineCellsCase{7, 6, 4, 46, {101, 202, 303, 404}},
        LineCellsCase{7, 6, 4, 60, {106, 205, 304, 403}},
        LineCellsCase{7, 6, 4, 69, {406, 505, 604, 703}},
        // Run length equal to the width: one horizontal line per row.
        LineCellsCase{4, 6, 4, 1, {101, 201, 301, 401}},
        LineCellsCase{4, 6, 4, 6, {106, 206, 306, 406}},
        LineCellsCase{4, 6, 4, 7, {101, 102, 103, 104}},
        LineCellsCase{4, 6, 4, 18, {403, 404, 405, 406}},
        LineCellsCase{4, 6, 4, 19, {101, 202, 303, 404}},
        LineCellsCase{4, 6, 4, 21, {103, 204, 305, 406}},
        LineCellsCase{4, 6, 4, 22, {104, 203, 302, 401}},
        LineCellsCase{4, 6, 4, 24, {106, 205, 304, 403}},
        LineCellsCase{4, 6, 4, 25, {}}));

// Dirties a large board first, then starts a small one. The checks run over the full 10 x 10 cells
// and up to MaxLines, since leftovers beyond the 14 lines of the 3 x 4 board would otherwise go
// unnoticed.
TEST(NewGame, WipesWhatALargerBoardLeftBehind) {
  StartGame(10, 10, 3);
  CurrentSide = 1;
  for (int col = 1; col <= 10; ++col)
    for (int row = 1; row <= 10; ++row) Board[col][row] = static_cast<uint8_t>((col + row) % 2);
  for (int side = 0; side <= 1; ++side)
    for (int line = 1; line <= MaxLines; ++line) LineScore[side][line] = -1234;

  StartGame(3, 4, 3);
  EXPECT_EQ(CurrentSide, 0);
  EXPECT_EQ(FullScore, 8);
  for (int col = 1; col <= 10; ++col) {
    for (int row = 1; row <= 10; ++row) {
      EXPECT_EQ(Board[col][row], Empty) << col << "," << row;
      if (col > 3 || row > 4) {
        for (int e = 1; e <= ListCapacity; ++e) ASSERT_EQ(CellLines[col][row][e], -1);
      }
    }
  }
  for (int side = 0; side <= 1; ++side)
    for (int line = 1; line <= MaxLines; ++line) ASSERT_EQ(LineScore[side][line], 1);
}

TEST(AddLineToCell, FillsTheFirstFreeEntryOnly) {
  LineList list;
  for (int e = 0; e <= ListCapacity; ++e) list[e] = -1;
  list[0] = 77;  // entry 0 is no entry and stays as it is
  AddLineToCell(list, 5);
  AddLineToCell(list, 9);
  EXPECT_EQ(list[0], 77);
  EXPECT_EQ(list[1], 5);
  EXPECT_EQ(list[2], 9);
  EXPECT_EQ(list[3], -1);
  // A full list stays as it is.
  for (int e = 1; e <= ListCapacity; ++e) list[e] = static_cast<int16_t>(e);
  // No entry is -1 any more, so the new number has to be dropped without overwriting anything.
  AddLineToCell(list, 99);
  for (int e = 1; e <= ListCapacity; ++e) EXPECT_EQ(list[e], e);
}

TEST(PowerOfTwo, DoublesNTimesAndGivesOneBelowOne) {
  const std::pair<int16_t, int16_t> cases[] = {{-5, 1}, {-1, 1}, {0, 1},   {1, 2},  {3, 8},
                                               {4, 16}, {5, 32}, {6, 64}, {7, 128}};
  for (auto [n, want] : cases) EXPECT_EQ(PowerOfTwo(n), want) << "n=" << n;
}

// A line's score starts at 1 and doubles with each piece of its side, so a completed line of n
// pieces scores 2 to the n, for example 16 for n = 4.
TEST(NewGame, FullScoreIsTwoToTheRunLength) {
  for (int n = 3; n <= 7; ++n) {
    StartGame(10, 10, n);
    EXPECT_EQ(FullScore, 1 << n);
  }
}
