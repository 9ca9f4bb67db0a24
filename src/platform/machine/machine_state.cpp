// The machine's one state and its power-on values.
#include <cstring>

#include "platform/machine/machine.h"
#include "platform/machine/recorder.h"

// Defined above PoweredOn because globals in one file are initialised in order, and that reset
// writes here.
MachineState Machine;

void MachineReset() {
  const MachineBackend backend = Machine.Backend;
  const bool keepQuickClicks = Machine.KeepQuickClicks;
  std::memset(Machine.ScreenMemory, 0, sizeof Machine.ScreenMemory);
  std::memset(Machine.ColorRegisters, 0, sizeof Machine.ColorRegisters);
  Machine.GraphicsMode = false;
  Machine.ScreenWrites = 0;
  // Set before the clear, which fills each blank cell with the current attribute.
  Machine.Attribute = StartUpAttribute;
  MachineClearTextScreen();

  Machine.MousePresent = true;
  Machine.PointerX = Machine.PointerY = 0;
  Machine.Buttons = 0;
  Machine.MinX = 0;
  Machine.MaxX = DriverMaxX;
  Machine.MinY = 0;
  Machine.MaxY = DriverMaxY;
  // Zeroing the count empties the queue; entries beyond it are not read.
  Machine.PointerQueued = 0;

  Machine.KeyFirst = Machine.KeyCount = 0;
  Machine.LinesKept = 0;
  Machine.BreakPending = 0;
  Machine.CloseHandler = nullptr;
  Machine.Closing = false;
  Machine.CloseRequested = 0;
  Machine.Status = StatusReport{};
  // Lets the first report through even when it equals the blank status above.
  Machine.StatusReported = false;

  Machine.Backend = backend;
  Machine.KeepQuickClicks = keepQuickClicks;
  // Ends a running record and ignores its result, so recording has to start after a reset.
  StopRecording();
  DisplayInvalidate();
}

void MachineSetBackend(const MachineBackend& backend) { Machine.Backend = backend; }

namespace {
// Every program that links the machine starts with it powered on.
const bool PoweredOn = (MachineReset(), true);
}  // namespace
