// What the window does for the machine: hand over input when it is asked,
// show finished frames, and wait when nothing changes.
#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/sdl_window.h"

namespace {

// How long a reading that follows another, with no frame and no input in
// between, waits for input: the wait loops of the intro and the credits then
// sleep instead of spinning, and an event still ends the wait at once. The
// bound only sets how soon the terminal's Ctrl+C is seen.
constexpr int IdleReadingWait = 50;
// A key read with an empty queue wakes this often to see the terminal's Ctrl+C.
constexpr int KeyReadWait = 100;

void TakeWindowInput(InputMoment moment) {
  PumpEvents();
  ShowChanges();
  switch (WaitAtPoll(moment, SdlWindow.Poll)) {
    case PollWait::ForKey:
      WaitForEvents(KeyReadWait);
      break;
    case PollWait::ForInput:
      WaitForEvents(IdleReadingWait);
      ShowChanges();
      break;
    case PollWait::None:
      break;
  }
}

void ShowFrame() {
  WaitForFrameSlot();
  if (SdlWindow.RedrawNeeded || DisplayChanged()) ShowDisplay();
  ++SdlWindow.Poll.Frames;
}

}  // namespace

void UseWindowAsBackend() {
  // The window keeps every press, unlike a DOS driver: a quick click between
  // two frames still counts.
  Machine.KeepQuickClicks = true;
  // A failing end shows its report in a message box when no terminal does.
  MachineSetBackend(MachineBackend{TakeWindowInput, ShowFrame, ShowFailureBox});
}
