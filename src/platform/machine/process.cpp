// The end of the process, the close request and the break key.
#include <cstdio>
#include <cstdlib>

#include "platform/machine/machine.h"
#include "platform/machine/recorder.h"

void EndProcess(int exitCode) {
  // A record that could not be written whole makes a normal end a failure.
  if (!StopRecording() && exitCode == 0) exitCode = 1;
  if (Machine.Backend.Ending != nullptr) Machine.Backend.Ending(exitCode);
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(exitCode);
}

void SetCloseHandler(void (*handler)()) { Machine.CloseHandler = handler; }

void MachineClose() {
  // Closing again while the program's end runs must not start it again.
  if (Machine.Closing) return;
  Machine.Closing = true;
  RecordClose();
  if (Machine.CloseHandler != nullptr) Machine.CloseHandler();
  // The handler is the program's normal end; without one (or should it come
  // back) the window simply goes.
  EndProcess(0);
}

void MachineRequestClose() { Machine.CloseRequested = 1; }

void MachineTakeRequestedClose() {
  if (Machine.CloseRequested == 0) return;
  Machine.CloseRequested = 0;
  MachineClose();
}

void MachineTakeInput(InputMoment moment) {
  if (Machine.Backend.TakeInput != nullptr) Machine.Backend.TakeInput(moment);
  MachineTakeRequestedClose();
}

void MachinePressBreak() {
  if (Machine.BreakPending == 0) RecordBreak();
  Machine.BreakPending = 1;
}
