// The help viewer: "help.txt" on the text screen, scrolled with the keys.
#include "screens/help_viewer.h"

#include <cstring>

#include "files/help_file.h"
#include "platform/platform.h"
#include "screens/tell_player.h"
#include "video/pages.h"

namespace {

inline constexpr int HelpRows = 24;   // the rows above the status line
inline constexpr int16_t LastScroll = 220;
// A key reads nothing from the file while every line it can show is kept.
static_assert(LastScroll + HelpRows <= HelpLinesKept);
inline constexpr uint8_t TextColor = 10;     // light green
inline constexpr uint8_t StatusColor = 13;   // light magenta
const char StatusLine[] = "Use arrow keys to move the help-page. Esc quits to Drophaven.";
const char UnreadableLine[] = "The help file help.txt cannot be read.";

// Opens the help file, creating it once when it is missing. False when it
// exists but cannot be read; the file is then left alone.
bool OpenHelp() {
  HelpOpenResult result = OpenHelpFile();
  if (result == HelpOpenResult::Missing) {
    CreateHelpFile();
    result = OpenHelpFile();
  }
  return result == HelpOpenResult::Opened;
}

void WriteRow(int row, const char* text, int length) {
  static const char Blanks[TextColumns + 1] =
      "                                                                                ";
  ConsolePlaceCursor(1, row);
  ConsoleWrite(text, static_cast<size_t>(length));
  if (length < TextColumns) ConsoleWrite(Blanks, static_cast<size_t>(TextColumns - length));
}

// The whole screen is drawn from the start of the text on every key.
void Redraw(bool readable, int16_t scroll) {
  char line[256];
  ConsoleSetTextColor(TextColor);
  if (readable) {
    RewindHelpFile();
    for (int i = 0; i < scroll; i++)
      if (!HelpTextEnded()) ReadHelpLine(line);
  }
  for (int row = 1; row <= HelpRows; row++) {
    int length = 0;
    if (!readable) {
      if (row == 1) {
        std::strcpy(line, UnreadableLine);
        length = static_cast<int>(std::strlen(line));
      }
    } else if (!HelpTextEnded()) {
      length = ReadHelpLine(line);
    }
    WriteRow(row, line, length);
  }
  ConsoleSetTextColor(StatusColor);
  ConsolePlaceCursor(1, HelpRows + 1);
  ConsoleWrite(StatusLine, sizeof StatusLine - 1);
}

int16_t ScrollChange(uint8_t key) {
  if (key == 72) return -1;    // Up arrow, or "H"
  if (key == 80) return 1;     // Down arrow, or "P"
  if (key == 73) return -23;   // Page Up, or "I"
  if (key == 81) return 23;    // Page Down, or "Q"
  return 0;
}

}  // namespace

void ShowHelp() {
  TellPlayer(PlayerStatus::Help);
  LeaveGraphics();
  bool readable = OpenHelp();
  int16_t scroll = 0;
  ConsoleSetBackground(0);
  ConsoleClear();
  for (;;) {
    Redraw(readable, scroll);
    uint8_t key = ReadKeyCode();
    scroll = static_cast<int16_t>(scroll + ScrollChange(key));
    if (scroll < 0) scroll = 0;
    if (scroll > LastScroll) scroll = LastScroll;
    if (key == EscKey) break;
  }
  if (readable) CloseHelpFile();
  EnterGraphics();
  SetPalette(GamePalette);
}
