// The 80 x 25 text console: cells of character and attribute, a cursor.
#include <cstdio>
#include <cstring>

#include "platform/headless/headless_machine.h"
#include "platform/platform.h"

namespace {

void ScrollUp() {
  std::memmove(&Machine.Cells[0], &Machine.Cells[1], sizeof Machine.Cells[0] * (TextRows - 1));
  for (TextCell& cell : Machine.Cells[TextRows - 1]) cell = TextCell{' ', Machine.Attribute};
}

void NextRow() {
  Machine.CursorColumn = 1;
  if (Machine.CursorRow == TextRows)
    ScrollUp();
  else
    ++Machine.CursorRow;
}

// Every byte is stored as it is, control codes too: the font shows them.
void Put(uint8_t character) {
  Machine.Cells[Machine.CursorRow - 1][Machine.CursorColumn - 1] =
      TextCell{character, Machine.Attribute};
  if (Machine.CursorColumn == TextColumns)
    NextRow();
  else
    ++Machine.CursorColumn;
}

}  // namespace

void ConsoleClear() {
  for (auto& row : Machine.Cells)
    for (TextCell& cell : row) cell = TextCell{' ', Machine.Attribute};
  Machine.CursorColumn = 1;
  Machine.CursorRow = 1;
}

// A place off the screen is ignored, as the old console did.
void ConsolePlaceCursor(int column, int row) {
  if (column < 1 || column > TextColumns || row < 1 || row > TextRows) return;
  Machine.CursorColumn = column;
  Machine.CursorRow = row;
}

void ConsoleSetTextColor(uint8_t color) {
  Machine.Attribute = static_cast<uint8_t>((Machine.Attribute & 0x70) | (color & 15));
}

void ConsoleSetBackground(uint8_t color) {
  Machine.Attribute = static_cast<uint8_t>((Machine.Attribute & 0x0F) | ((color & 7) << 4));
}

void ConsoleWrite(const char* text, size_t length) {
  CheckBreak();
  for (size_t i = 0; i < length; ++i) Put(static_cast<uint8_t>(text[i]));
}

void ConsoleWriteLine(const char* text) {
  CheckBreak();
  const size_t length = std::strlen(text);
  for (size_t i = 0; i < length; ++i) Put(static_cast<uint8_t>(text[i]));
  NextRow();
  std::fwrite(text, 1, length, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
