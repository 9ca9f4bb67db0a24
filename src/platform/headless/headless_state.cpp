// The machine's state and the calls through which tests set it up and read it.
#include <cstring>

#include "platform/headless/headless_machine.h"

HeadlessMachine Machine;
volatile std::sig_atomic_t BreakPending = 0;

void ResetTextScreen() {
  Machine.Attribute = StartAttribute;
  for (auto& row : Machine.Cells)
    for (TextCell& cell : row) cell = TextCell{' ', StartAttribute};
  Machine.CursorColumn = 1;
  Machine.CursorRow = 1;
}

void HeadlessReset() {
  std::memset(Machine.ScreenMemory, 0, sizeof Machine.ScreenMemory);
  std::memset(Machine.Registers, 0, sizeof Machine.Registers);
  Machine.Graphics = false;
  Machine.ScreenWrites = 0;
  ResetTextScreen();
  Machine.MousePresent = true;
  Machine.HandX = 0;
  Machine.HandY = 0;
  Machine.Buttons = 0;
  Machine.MinX = 0;
  Machine.MaxX = DriverMaxX;
  Machine.MinY = 0;
  Machine.MaxY = DriverMaxY;
  Machine.Keys.clear();
  Machine.Commands.clear();
  Machine.NextCommand = 0;
  Machine.ReadsLeft = 0;
  Machine.CloseHandler = nullptr;
  BreakPending = 0;
}

namespace {
// The machine is in its start state before main, for every program that
// links the backend, whether or not it calls HeadlessReset.
const bool StartStateSet = (HeadlessReset(), true);
}  // namespace

bool HeadlessLoadScript(std::string_view text, ScriptError& error) {
  std::vector<ScriptCommand> commands;
  if (!ParseScript(text, commands, error)) return false;
  Machine.Commands = std::move(commands);
  Machine.NextCommand = 0;
  Machine.ReadsLeft = 0;
  if (!Machine.Commands.empty() && Machine.Commands[0].Kind == ScriptCommandKind::NoMouse)
    Machine.MousePresent = false;
  return true;
}

size_t HeadlessCommandsLeft() { return Machine.Commands.size() - Machine.NextCommand; }
int32_t HeadlessReadsLeft() { return Machine.ReadsLeft; }

bool HeadlessGraphicsMode() { return Machine.Graphics; }
const uint8_t* HeadlessRegisters() { return Machine.Registers; }
long HeadlessScreenWrites() { return Machine.ScreenWrites; }

TextCell HeadlessTextCell(int column, int row) {
  if (column < 1 || column > TextColumns || row < 1 || row > TextRows) return TextCell{0, 0};
  return Machine.Cells[row - 1][column - 1];
}
int HeadlessCursorColumn() { return Machine.CursorColumn; }
int HeadlessCursorRow() { return Machine.CursorRow; }
uint8_t HeadlessTextAttribute() { return Machine.Attribute; }

void HeadlessSetMousePresent(bool present) { Machine.MousePresent = present; }
void HeadlessSetMouse(int32_t x, int32_t y) {
  Machine.HandX = x;
  Machine.HandY = y;
}
void HeadlessSetButtons(uint16_t mask) { Machine.Buttons = mask; }
MouseRanges HeadlessMouseRanges() {
  return MouseRanges{Machine.MinX, Machine.MaxX, Machine.MinY, Machine.MaxY};
}

void HeadlessQueueKeys(const uint8_t* codes, size_t count) {
  Machine.Keys.insert(Machine.Keys.end(), codes, codes + count);
}
size_t HeadlessKeysQueued() { return Machine.Keys.size(); }
