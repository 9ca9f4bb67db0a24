// The script as a clock: commands are taken when the program needs input.
#include <cstdio>

#include "platform/headless/headless_machine.h"
#include "platform/platform.h"

namespace {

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
      Machine.HandX = command.X;
      Machine.HandY = command.Y;
      break;
    case ScriptCommandKind::Down:
      Machine.Buttons = 1;
      break;
    case ScriptCommandKind::Up:
      Machine.Buttons = 0;
      break;
    case ScriptCommandKind::Key:
      Machine.Keys.insert(Machine.Keys.end(), command.Keys.begin(), command.Keys.end());
      break;
    case ScriptCommandKind::Reads:
      Machine.ReadsLeft = command.X;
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
      // The handler is the program's normal end; without one the window
      // simply goes, as an unhandled close would.
      if (Machine.CloseHandler == nullptr) EndProcess(0);
      Machine.CloseHandler();
      break;
  }
}

}  // namespace

void TakeCommands(TakeFor purpose) {
  for (;;) {
    if (purpose == TakeFor::Key && !Machine.Keys.empty()) return;
    if (Machine.NextCommand >= Machine.Commands.size()) {
      std::fputs("headless: script ended\n", stderr);
      EndProcess(124);
    }
    // Step past the command first: a close handler may itself need input.
    const ScriptCommand& command = Machine.Commands[Machine.NextCommand++];
    Execute(command);
    if (purpose == TakeFor::Reading && command.Kind == ScriptCommandKind::Reads &&
        Machine.ReadsLeft > 0)
      return;
  }
}
