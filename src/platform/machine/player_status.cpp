// The program's reports of what the player should know: kept by the machine,
// noted in a session record, handed to the backend when they change; and
// their words.
#include "platform/machine/player_status.h"

#include <cstdio>

#include "platform/machine/machine.h"
#include "platform/machine/recorder.h"

void ReportStatus(const StatusReport& report) {
  if (Machine.StatusReported && report == Machine.Status) return;
  Machine.Status = report;
  Machine.StatusReported = true;
  RecordStatus(report);
  if (Machine.Backend.StatusChanged != nullptr) Machine.Backend.StatusChanged();
}

namespace {

const char* RunWords(int length) {
  static const char* const Words[] = {"three", "four", "five", "six", "seven"};
  return length >= 3 && length <= 7 ? Words[length - 3] : nullptr;
}

// "7 x 6, four in a row, level 1": a run from a damaged settings file that
// has no word keeps its number.
void GameDetails(const StatusReport& r, char* out, size_t size) {
  if (const char* run = RunWords(r.WinLength))
    std::snprintf(out, size, "%d x %d, %s in a row, level %d", r.Columns, r.Rows, run, r.Level);
  else
    std::snprintf(out, size, "%d x %d, %d in a row, level %d", r.Columns, r.Rows, r.WinLength, r.Level);
}

// The moves of the turn that led here, as a screen reader says them.
int Moves(const StatusReport& r, char* out, size_t size) {
  int length = 0;
  if (r.YourColumn > 0)
    length += std::snprintf(out + length, size - size_t(length), "You dropped in column %d. ", r.YourColumn);
  if (r.ComputerColumn > 0)
    length += std::snprintf(out + length, size - size_t(length), "The computer dropped in column %d. ",
                            r.ComputerColumn);
  return length;
}

}  // namespace

void DescribeStatus(const StatusReport& r, StatusWords& words) {
  const char* headline = "";
  bool details = false;   // the game's settings follow the headline
  switch (r.Status) {
    case PlayerStatus::Starting: break;
    case PlayerStatus::Menu: headline = "Menu"; break;
    case PlayerStatus::Settings: headline = "Settings"; break;
    case PlayerStatus::Help: headline = "Help"; break;
    case PlayerStatus::YourTurn: headline = "Your turn"; details = true; break;
    case PlayerStatus::ComputerMoving: headline = "The computer is moving"; details = true; break;
    case PlayerStatus::YouWon: headline = "You won"; break;
    case PlayerStatus::ComputerWon: headline = "The computer won"; break;
    case PlayerStatus::Draw: headline = "Draw"; break;
  }
  std::snprintf(words.Headline, sizeof words.Headline, "%s", headline);
  words.Details[0] = '\0';
  if (details) GameDetails(r, words.Details, sizeof words.Details);
  if (r.Status == PlayerStatus::Help)
    std::snprintf(words.Details, sizeof words.Details, "wheel or arrows scroll, click or Esc returns");

  if (r.Status == PlayerStatus::Starting)
    std::snprintf(words.Title, sizeof words.Title, "Drophaven");
  else if (r.Status == PlayerStatus::Help)
    std::snprintf(words.Title, sizeof words.Title, "Drophaven - %s - %s", headline, words.Details);
  else if (details)
    std::snprintf(words.Title, sizeof words.Title, "Drophaven - %s (%s)", headline, words.Details);
  else
    std::snprintf(words.Title, sizeof words.Title, "Drophaven - %s", headline);

  char* out = words.Announcement;
  const size_t size = sizeof words.Announcement;
  if (r.Status == PlayerStatus::Starting) {
    out[0] = '\0';
  } else if (r.Status == PlayerStatus::Help) {
    std::snprintf(out, size, "Help: %s.", words.Details);
  } else {
    int length = Moves(r, out, size);
    // A game's first turn says which game it is.
    if (details && r.YourColumn == 0 && r.ComputerColumn == 0)
      length += std::snprintf(out + length, size - size_t(length), "A new game, %s. ", words.Details);
    std::snprintf(out + length, size - size_t(length), "%s.", headline);
  }
}
