// The runner's script clock and the calls through which tests set the
// machine up and read it back.
#include "platform/headless/headless_script.h"

ScriptClock Script;

namespace {
const MachineBackend ScriptBackend = {TakeScriptInput, nullptr, nullptr};
}  // namespace

void HeadlessReset() {
  MachineReset();
  MachineSetBackend(ScriptBackend);
  Machine.KeepQuickClicks = false;   // the script is a DOS driver's mouse
  Script.Commands.clear();
  Script.NextCommand = 0;
  Script.ReadsLeft = 0;
}

namespace {
// Every program that links the runner starts with the machine driven by it.
const bool StartStateSet = (HeadlessReset(), true);
}  // namespace

bool HeadlessLoadScript(std::string_view text, ScriptError& error) {
  std::vector<ScriptCommand> commands;
  if (!ParseScript(text, commands, error)) return false;
  Script.Commands = std::move(commands);
  Script.NextCommand = 0;
  Script.ReadsLeft = 0;
  if (!Script.Commands.empty() && Script.Commands[0].Kind == ScriptCommandKind::NoMouse)
    Machine.MousePresent = false;
  return true;
}

bool HeadlessAppendScript(std::string_view text, ScriptError& error) {
  std::vector<ScriptCommand> commands;
  if (!ParseScript(text, commands, error)) return false;
  Script.Commands.insert(Script.Commands.end(), commands.begin(), commands.end());
  return true;
}

size_t HeadlessCommandsLeft() { return Script.Commands.size() - Script.NextCommand; }
int32_t HeadlessReadsLeft() { return Script.ReadsLeft; }

bool HeadlessGraphicsMode() { return Machine.GraphicsMode; }
const uint8_t* HeadlessRegisters() { return Machine.ColorRegisters; }
long HeadlessScreenWrites() { return Machine.ScreenWrites; }

TextCell HeadlessTextCell(int column, int row) {
  if (column < 1 || column > TextColumns || row < 1 || row > TextRows) return TextCell{0, 0};
  return Machine.Cells[row - 1][column - 1];
}
int HeadlessCursorColumn() { return Machine.CursorColumn; }
int HeadlessCursorRow() { return Machine.CursorRow; }
uint8_t HeadlessTextAttribute() { return Machine.Attribute; }

void HeadlessSetMousePresent(bool present) { Machine.MousePresent = present; }
void HeadlessSetMouse(int32_t x, int32_t y) { MachineMovePointer(x, y); }
void HeadlessSetButtons(uint16_t mask) { MachineSetButtons(mask); }
MouseRanges HeadlessMouseRanges() {
  return MouseRanges{Machine.MinX, Machine.MaxX, Machine.MinY, Machine.MaxY};
}

void HeadlessQueueKeys(const uint8_t* codes, size_t count) {
  // A 0 and the code after it are one extended key.
  for (size_t i = 0; i < count; ++i) {
    const int length = (codes[i] == 0 && i + 1 < count) ? 2 : 1;
    MachineQueueKey(codes + i, length);
    i += static_cast<size_t>(length - 1);
  }
}

void HeadlessRequestBreak() { MachinePressBreak(); }

namespace {
void OnBreakSignal(int) { Machine.BreakPending = 1; }
}  // namespace

// The terminal's Ctrl+C is a real key, not part of the script: it presses the
// break key at once.
void HeadlessInstallBreakKey() { std::signal(SIGINT, OnBreakSignal); }
