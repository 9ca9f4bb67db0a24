// The script as a clock: commands are taken when the program needs input.
#include <cstdio>

#include "platform/headless/headless_script.h"

namespace {

// A 0 and the code after it are one extended key.
void QueueKeys(const std::vector<uint8_t>& codes) {
  for (size_t i = 0; i < codes.size(); ++i) {
    const int length = (codes[i] == 0 && i + 1 < codes.size()) ? 2 : 1;
    MachineQueueKey(&codes[i], length);
    i += static_cast<size_t>(length - 1);
  }
}

void WriteOrStop(const ScriptCommand& command, bool (*write)(const char*)) {
  if (write(command.File.c_str())) return;
  ScriptError error{command.Line, "cannot write " + command.File};
  std::fprintf(stderr, "%s\n", ScriptErrorMessage(error).c_str());
  EndProcess(2);
}

void Execute(const ScriptCommand& command) {
  switch (command.Kind) {
    case ScriptCommandKind::NoMouse:   // took effect when the script was loaded
      break;
    case ScriptCommandKind::Mouse:
      MachineMovePointer(command.X, command.Y);
      break;
    case ScriptCommandKind::Down:
      MachineSetButtons(LeftButton);
      break;
    case ScriptCommandKind::Up:
      MachineSetButtons(0);
      break;
    case ScriptCommandKind::Key:
      QueueKeys(command.Keys);
      break;
    case ScriptCommandKind::Reads:
      Script.ReadsLeft = command.X;
      break;
    case ScriptCommandKind::Screen:
      WriteOrStop(command, HeadlessWriteScreenPng);
      break;
    case ScriptCommandKind::Dump:
      WriteOrStop(command, HeadlessWriteDump);
      break;
    case ScriptCommandKind::Text:
      WriteOrStop(command, HeadlessWriteText);
      break;
    case ScriptCommandKind::Close:
      MachineClose();
      break;
    case ScriptCommandKind::Break:
      MachinePressBreak();
      break;
  }
}

}  // namespace

void TakeScriptInput(InputMoment moment) {
  if (moment == InputMoment::Reading && Script.ReadsLeft > 0) {
    --Script.ReadsLeft;
    return;
  }
  for (;;) {
    // A pending break counts as a waiting key.
    if (moment == InputMoment::KeyRead && (!MachineKeyQueueEmpty() || Machine.BreakPending))
      return;
    if (Script.NextCommand >= Script.Commands.size()) {
      std::fputs("headless: script ended\n", stderr);
      EndProcess(124);
    }
    // Step past the command first: what it runs may itself need input.
    const ScriptCommand& command = Script.Commands[Script.NextCommand++];
    Execute(command);
    if (moment == InputMoment::Reading && command.Kind == ScriptCommandKind::Reads &&
        Script.ReadsLeft > 0) {
      --Script.ReadsLeft;   // the request being made is the first reading granted
      return;
    }
  }
}
