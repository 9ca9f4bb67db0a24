// What the window does for the machine: hand over input when it is asked,
// show finished frames, and wait when nothing changes.
#include "platform/win32/win32_console.h"
#include "platform/win32/win32_window.h"

namespace {

// How long a reading that follows another, with no frame and no input in
// between, waits for input: the wait loops of the intro and the credits then
// sleep instead of spinning, and a message ends the wait at once. (Readings
// that take quick clicks the machine still holds come back after it.)
constexpr DWORD IdleReadingWait = 50;

void TakeInput(InputMoment moment) {
  PumpMessages();
  ShowChanges();
  switch (WaitAtPoll(moment, Win32Window.Poll)) {
    case PollWait::ForKey:
      // Until a message or the console's break key wakes us.
      WaitForMessages(INFINITE);
      break;
    case PollWait::ForInput:
      WaitForMessages(IdleReadingWait);
      ShowChanges();
      break;
    case PollWait::None:
      break;
  }
}

void FrameWritten() {
  WaitForFrameSlot();
  if (Win32Window.RedrawNeeded || DisplayChanged()) ShowDisplay();
  ++Win32Window.Poll.Frames;
}

void Ending(int exitCode) { ShowFailureBox(exitCode); }

}  // namespace

void UseWin32WindowAsBackend() {
  // The window keeps every press, unlike a DOS driver: a quick click between
  // two frames still counts.
  Machine.KeepQuickClicks = true;
  MachineSetBackend(MachineBackend{TakeInput, FrameWritten, Ending});
}
