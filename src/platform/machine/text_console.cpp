// The 80 x 25 text console: cells of character and attribute, and a cursor.
#include <cstdio>
#include <cstring>

#include "platform/machine/machine.h"

namespace {

void BlankRow(TextCell (&row)[TextColumns]) {
  for (TextCell& cell : row) cell = TextCell{' ', Machine.Attribute};
}

void NextRow() {
  Machine.CursorColumn = 1;
  if (Machine.CursorRow < TextRows) {
    ++Machine.CursorRow;
    return;
  }
  std::memmove(&Machine.Cells[0], &Machine.Cells[1], sizeof Machine.Cells[0] * (TextRows - 1));
  BlankRow(Machine.Cells[TextRows - 1]);
}

// Every byte is one cell, control codes too: the font shows them.
void Put(const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    Machine.Cells[Machine.CursorRow - 1][Machine.CursorColumn - 1] =
        TextCell{static_cast<uint8_t>(text[i]), Machine.Attribute};
    if (Machine.CursorColumn == TextColumns)
      NextRow();
    else
      ++Machine.CursorColumn;
  }
}

}  // namespace

void MachineClearTextScreen() {
  for (auto& row : Machine.Cells) BlankRow(row);
  Machine.CursorColumn = 1;
  Machine.CursorRow = 1;
}

void ConsoleClear() { MachineClearTextScreen(); }

// A place off the screen is ignored, as the old console did.
void ConsolePlaceCursor(int column, int row) {
  if (column < 1 || column > TextColumns || row < 1 || row > TextRows) return;
  Machine.CursorColumn = column;
  Machine.CursorRow = row;
}

void ConsoleSetTextColor(uint8_t color) {
  Machine.Attribute = static_cast<uint8_t>((Machine.Attribute & 0x70) | (color & 0x0F));
}

void ConsoleSetBackground(uint8_t color) {
  Machine.Attribute = static_cast<uint8_t>((Machine.Attribute & 0x0F) | ((color & 0x07) << 4));
}

// The break key shows itself on the console, as "^C", then ends the run.
void MachineCheckBreak() {
  if (Machine.BreakPending == 0) return;
  Machine.BreakPending = 0;
  ConsoleWriteLine("^C");
  EndProcess(255);
}

void ConsoleWrite(const char* text, size_t length) {
  MachineCheckBreak();
  Put(text, length);
}

namespace {
void KeepLine(const char* text) {
  if (Machine.LinesKept == KeptLines) {
    std::memmove(Machine.Lines[0], Machine.Lines[1], sizeof Machine.Lines[0] * (KeptLines - 1));
    --Machine.LinesKept;
  }
  std::snprintf(Machine.Lines[Machine.LinesKept++], KeptLineLength + 1, "%s", text);
}
}  // namespace

const char* MachineConsoleLine(int back) {
  if (back < 0 || back >= Machine.LinesKept) return nullptr;
  return Machine.Lines[Machine.LinesKept - 1 - back];
}

void ConsoleWriteLine(const char* text) {
  MachineCheckBreak();
  KeepLine(text);
  const size_t length = std::strlen(text);
  Put(text, length);
  NextRow();
  std::fwrite(text, 1, length, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}
