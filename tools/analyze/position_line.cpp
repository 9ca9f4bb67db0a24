/*
 * Turns a line of text into a position in two stages. ParsePositionLine reads five header numbers
 * and then the moves, checking ranges without touching the engine. SetUpPosition then writes the
 * engine's global settings, starts a new game and replays the moves. It relies on the parsed
 * ranges, so it should only be given a line that parsed as a Position.
 */
#include "position_line.h"

#include "engine/moves.h"
#include "engine/settings.h"

namespace {

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; }

// Reads one unsigned decimal number of at most four digits (every field is
// far below that) and moves past it.
bool NextNumber(std::string_view text, size_t& pos, int& value) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  size_t digits = 0;
  value = 0;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    // The fifth digit ends the attempt, so value never exceeds 9999 and cannot overflow.
    if (++digits > 4) return false;
    value = value * 10 + (text[pos] - '0');
    ++pos;
  }
  // A number must end at a space or the end of the text: "7x" is refused, not read as 7.
  return digits > 0 && (pos == text.size() || IsSpace(text[pos]));
}

bool AtEnd(std::string_view text, size_t pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  return pos == text.size();
}

}  // namespace

LineKind ParsePositionLine(std::string_view text, PositionLine& out) {
  size_t pos = 0;
  // Once this has ruled out an all-space line, the skip below must stop at a real character and
  // cannot run past the end.
  if (AtEnd(text, 0)) return LineKind::Blank;
  while (IsSpace(text[pos])) ++pos;
  if (text[pos] == '#') return LineKind::Blank;

  int c = 0, r = 0, n = 0, d = 0, f = 0;
  if (!NextNumber(text, pos, c) || !NextNumber(text, pos, r) || !NextNumber(text, pos, n) ||
      !NextNumber(text, pos, d) || !NextNumber(text, pos, f)) {
    return LineKind::Invalid;
  }
  if (c < MinColumns || c > MaxColumns || r < MinRows || r > MaxRows) return LineKind::Invalid;
  if (n < MinWinLength || n > MaxWinLength || n > c || n > r) return LineKind::Invalid;
  // No lower bounds are needed here, since NextNumber accepts no minus sign.
  if (d > 8 || f > 1) return LineKind::Invalid;
  out.Columns = static_cast<int16_t>(c);
  out.Rows = static_cast<int16_t>(r);
  out.WinLength = static_cast<int16_t>(n);
  out.Depth = static_cast<uint8_t>(d);
  out.FirstSide = static_cast<uint8_t>(f);
  out.MoveCount = 0;
  while (!AtEnd(text, pos)) {
    int m = 0;
    if (!NextNumber(text, pos, m) || m < 1 || m > c) return LineKind::Invalid;
    // More moves than cells can never all be played.
    if (out.MoveCount >= c * r) return LineKind::Invalid;
    out.Moves[out.MoveCount++] = static_cast<int16_t>(m);
  }
  return LineKind::Position;
}

bool SetUpPosition(const PositionLine& line, uint8_t& sideToMove) {
  Settings.Columns = line.Columns;
  Settings.Rows = line.Rows;
  Settings.WinLength = line.WinLength;
  // The new game comes after the settings, so it starts with this line's board size in place.
  NewGame();
  uint8_t side = line.FirstSide;
  for (int i = 0; i < line.MoveCount; ++i) {
    if (!DropPiece(Board, LineScore, side, line.Moves[i])) return false;
    side = static_cast<uint8_t>(1 - side);
  }
  sideToMove = side;
  // Wins are looked for only after the last move, for both sides. sideToMove is already written by
  // then, even when the answer is false.
  return !HasWon(LineScore, 0) && !HasWon(LineScore, 1) && !BoardFull(Board);
}
