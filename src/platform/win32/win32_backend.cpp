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
  if (moment == InputMoment::KeyRead) {
    // The program waits for a key: sleep until a message or the console's
    // break key wakes us.
    if (MachineKeyQueueEmpty() && !Machine.BreakPending) WaitForMessages(INFINITE);
    return;
  }
  // A reading that follows another with no frame and no input in between is
  // a wait loop (the intro, the credits): it sleeps until something comes.
  if (Win32Window.Frames == Win32Window.FramesAtReading &&
      Win32Window.InputEvents == Win32Window.InputAtReading) {
    WaitForMessages(IdleReadingWait);
    ShowChanges();
  }
  Win32Window.FramesAtReading = Win32Window.Frames;
  Win32Window.InputAtReading = Win32Window.InputEvents;
}

void FrameWritten() {
  WaitForFrameSlot();
  if (Win32Window.RedrawNeeded || DisplayChanged()) ShowDisplay();
  ++Win32Window.Frames;
}

void Ending(int exitCode) { ShowFailureBox(exitCode); }

}  // namespace

void UseWin32WindowAsBackend() {
  // The window keeps every press, unlike a DOS driver: a quick click between
  // two frames still counts.
  Machine.KeepQuickClicks = true;
  MachineSetBackend(MachineBackend{TakeInput, FrameWritten, Ending});
}
