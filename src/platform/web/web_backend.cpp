// What the page does for the machine: hand over input when it is asked,
// show finished frames, and give the browser its turn. The program's loops
// stay as they are: a reading yields until the next animation frame after a
// frame was written, and when polls bring nothing new (the program has no
// timers, so nothing changes on its own) it waits for the next input event
// and costs nothing while the player does nothing.
#include "platform/web/web_page.h"

PageState Page;

namespace {

// A poll brought something new: input, a picture that changed, a key that
// the program took from the queue, or pointer events still queued.
bool PollBroughtNews() {
  return Page.Shown != Page.ShownAtPoll || Page.Handed != Page.HandedAtPoll ||
         Page.EventCount > 0 || Page.LeaveRequested || Machine.PointerQueued > 0 ||
         Machine.KeyFirst != Page.KeyFirstAtPoll || Machine.KeyCount != Page.KeyCountAtPoll;
}

void Yield(PageWait wait) {
  Page.WritesAtYield = Machine.ScreenWrites;
  HostWait(wait);
}

void TakeInput(InputMoment moment) {
  ShowPictureChanges();   // what changed without a frame: colours, the text screen
  if (moment == InputMoment::KeyRead) {
    HandOverInput();
    if (MachineKeyQueueEmpty() && !Machine.BreakPending) {
      Yield(PageWait::Input);
      HandOverInput();
    }
    return;
  }
  Page.IdlePolls = PollBroughtNews() ? 0 : Page.IdlePolls + 1;
  if (Page.IdlePolls >= 2)
    Yield(PageWait::Input);
  else if (Machine.ScreenWrites != Page.WritesAtYield || Page.IdlePolls == 1)
    Yield(PageWait::Frame);
  const long handed = Page.Handed;
  HandOverInput();
  // Input taken now may show only in the frame after next (a click that
  // switches the view): the count of polls with nothing new starts again.
  if (Page.Handed != handed) Page.IdlePolls = 0;
  Page.ShownAtPoll = Page.Shown;
  Page.HandedAtPoll = Page.Handed;
  Page.KeyFirstAtPoll = Machine.KeyFirst;
  Page.KeyCountAtPoll = Machine.KeyCount;
}

// Shown at once; the reading after it waits for the display's next frame.
void FrameWritten() { ShowPictureChanges(); }

void Ending(int exitCode) {
  ShowPictureChanges();
  const char* lines[KeptLines];
  int count = 0;
  for (int back = KeptLines - 1; back >= 0; --back)
    if (const char* line = MachineConsoleLine(back)) lines[count++] = line;
  HostEnded(exitCode, lines, count);
}

}  // namespace

void UsePageAsBackend() {
  // The page keeps every press, unlike a DOS driver: a quick click or a tap
  // between two frames still counts.
  Machine.KeepQuickClicks = true;
  MachineSetBackend(MachineBackend{TakeInput, FrameWritten, Ending});
  Page.IdlePolls = 0;
  Page.EventCount = 0;
  Page.LeaveRequested = false;
  Page.Buttons = 0;
  Page.TouchOnText = false;
  Page.Placed = false;
  Page.WritesAtYield = Machine.ScreenWrites;
}
