// What the page does for the machine's window part: gives the browser its
// turn while the program waits, shows the picture, and tells the page how
// the run ended.
#include "platform/web/web_page.h"

PageState Page;

namespace {

void WaitForInput() { HostWait(PageWait::Input); }

void WaitForFrame() { HostWait(PageWait::Frame); }

void Ending(int exitCode) {
  const char* lines[KeptLines];
  int count = 0;
  for (int back = KeptLines - 1; back >= 0; --back)
    if (const char* line = MachineConsoleLine(back)) lines[count++] = line;
  HostEnded(exitCode, lines, count);
}

}  // namespace

void UsePageAsBackend() {
  UseWindowAsBackend(
      WindowSystem{TakePageEvents, WaitForInput, WaitForFrame, ShowPicture, Ending});
  Page.Placed = PictureRect{0, 0, 0, 0};
  Page.TouchOnText = false;
  Page.EventCount = 0;
}
