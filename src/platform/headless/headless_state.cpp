// The runner's script clock, and the machine set up for it.
#include "platform/headless/headless_script.h"

ScriptClock Script;

namespace {
const MachineBackend ScriptBackend = {TakeScriptInput, nullptr, nullptr, nullptr};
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

namespace {
void OnBreakSignal(int) { Machine.BreakPending = 1; }
}  // namespace

// The terminal's Ctrl+C is a real key, not part of the script: it presses the
// break key at once.
void HeadlessInstallBreakKey() { std::signal(SIGINT, OnBreakSignal); }
