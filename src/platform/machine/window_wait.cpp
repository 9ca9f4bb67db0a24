// What a window does for the machine: takes its events when the program asks
// for input, shows what changed, and decides when the program waits and for
// what. The program's loops stay as they are and it has no timers, so
// nothing changes on its own: a reading after a new frame waits for the
// display's next frame, and once readings bring nothing new the program
// waits for input and costs nothing while the player does nothing.
#include "platform/machine/window.h"

namespace {

void ShowChanges() {
  if (!MachineWindow.RedrawNeeded && !DisplayChanged()) return;
  if (MachineWindow.System.Show != nullptr) MachineWindow.System.Show();
  MachineWindow.RedrawNeeded = false;
  DisplayShown();
  ++MachineWindow.Shown;
}

void TakeEvents() {
  if (MachineWindow.System.TakeEvents != nullptr) MachineWindow.System.TakeEvents();
  // A close ends the program here, before any wait.
  MachineTakeRequestedClose();
}

void WaitFor(void (*wait)()) {
  MachineWindow.WritesAtWait = Machine.ScreenWrites;
  if (wait != nullptr) wait();
}

// A reading brought something new: input, a picture that changed, a key the
// program took from the queue, or button changes still queued for readings.
bool ReadingBroughtNews() {
  const MachineWindowState& w = MachineWindow;
  return w.Shown != w.ShownAtReading || w.Input != w.InputAtReading || Machine.PointerQueued > 0 ||
         Machine.KeyFirst != w.KeyFirstAtReading || Machine.KeyCount != w.KeyCountAtReading;
}

void AtReading() {
  MachineWindowState& w = MachineWindow;
  w.QuietReadings = ReadingBroughtNews() ? 0 : w.QuietReadings + 1;
  const long input = w.Input;
  if (w.QuietReadings >= 2)
    WaitFor(w.System.WaitForInput);
  else if (Machine.ScreenWrites != w.WritesAtWait || w.QuietReadings == 1)
    WaitFor(w.System.WaitForFrame);
  TakeEvents();
  ShowChanges();   // what the window lost while it waited
  // Input taken now may show only in the frame after next (a click that
  // switches the view): the count of quiet readings starts again.
  if (w.Input != input) w.QuietReadings = 0;
  w.ShownAtReading = w.Shown;
  w.InputAtReading = w.Input;
  w.KeyFirstAtReading = Machine.KeyFirst;
  w.KeyCountAtReading = Machine.KeyCount;
}

void TakeInput(InputMoment moment) {
  TakeEvents();
  ShowChanges();   // what changed without a frame: colours, the text screen
  if (moment == InputMoment::Reading) {
    AtReading();
  } else if (MachineKeyQueueEmpty() && !Machine.BreakPending) {
    // The machine asks again until a key comes.
    WaitFor(MachineWindow.System.WaitForInput);
    TakeEvents();
  }
}

// Shown at once; the reading after it waits for the display's next frame.
void FrameWritten() { ShowChanges(); }

void Ending(int exitCode) {
  ShowChanges();
  if (MachineWindow.System.Ending != nullptr) MachineWindow.System.Ending(exitCode);
}

void StatusChanged() {
  if (MachineWindow.System.ShowStatus == nullptr) return;
  StatusWords words;
  DescribeStatus(Machine.Status, words);
  MachineWindow.System.ShowStatus(words);
}

}  // namespace

void UseWindowAsBackend(const WindowSystem& system) {
  MachineWindowState& w = MachineWindow;
  w.System = system;
  w.RedrawNeeded = true;
  w.PointerInside = w.PointerKnown = false;
  w.Buttons = w.TextPresses = 0;
  w.TouchOnText = w.PressWithoutKey = w.PressOnGraphics = false;
  w.QuietReadings = 0;
  w.WritesAtWait = Machine.ScreenWrites;
  w.InputAtReading = w.Input;
  w.ShownAtReading = w.Shown;
  w.KeyFirstAtReading = Machine.KeyFirst;
  w.KeyCountAtReading = Machine.KeyCount;
  Machine.KeepQuickClicks = true;
  MachineSetBackend(MachineBackend{TakeInput, FrameWritten, Ending, StatusChanged});
  if (Machine.StatusReported) StatusChanged();
}
