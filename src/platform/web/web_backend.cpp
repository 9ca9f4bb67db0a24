// What the page does for the machine's window part: gives the browser its
// turn while the program waits, shows the picture, tells the page what the
// player should know, keeps the page told of the settings the program's end
// would save, and tells the page how the run ended.
#include <cstring>

#include "files/settings_file.h"
#include "platform/web/web_page.h"

PageState Page;

namespace {

// What the page last heard the program's end would write to data.dph.
struct {
  bool Offered, Save;
  uint8_t Bytes[SettingsFileSize];
} Offered;

// The browser may end the page without the program's end (a tab closed at
// once, a phone putting the browser away), so the page hears the settings
// the end would write whenever the program gives it its turn with them
// changed, and keeps them then.
void OfferSettings() {
  uint8_t bytes[SettingsFileSize];
  const bool save = SettingsToSave(bytes);
  if (Offered.Offered && save == Offered.Save &&
      (!save || std::memcmp(bytes, Offered.Bytes, sizeof bytes) == 0))
    return;
  Offered.Offered = true;
  Offered.Save = save;
  std::memcpy(Offered.Bytes, bytes, sizeof bytes);
  HostKeepSettings(save ? bytes : nullptr, SettingsFileSize);
}

void WaitForInput() {
  OfferSettings();
  HostWait(PageWait::Input);
}

void WaitForFrame() {
  OfferSettings();
  HostWait(PageWait::Frame);
}

void Ending(int exitCode) {
  const char* lines[KeptLines];
  int count = 0;
  for (int back = KeptLines - 1; back >= 0; --back)
    if (const char* line = MachineConsoleLine(back)) lines[count++] = line;
  HostEnded(exitCode, lines, count);
}

}  // namespace

void ShowStatus(const StatusWords& words) {
  HostShowStatus(words.Title, words.Headline, words.Details, words.Announcement);
}

void UsePageAsBackend() {
  UseWindowAsBackend(
      WindowSystem{TakePageEvents, WaitForInput, WaitForFrame, ShowPicture, Ending, ShowStatus});
  Page.Placed = PictureRect{0, 0, 0, 0};
  Page.WheelRest = 0;
  Page.EventCount = 0;
  Offered.Offered = false;
}
