// What the program tells the player beside the picture (platform.h's
// ReportStatus), in words: written once for every backend that shows it.
#pragma once

#include "platform/platform.h"

struct StatusWords {
  // A window's title: "Drophaven - Your turn (7 x 6, four in a row, level 1)".
  char Title[128];
  // The title without the game's name, as a line of its own: "Your turn",
  // and "7 x 6, four in a row, level 1" (empty where there is nothing more).
  char Headline[64];
  char Details[64];
  // What a screen reader announces: "You dropped in column 3. The computer
  // dropped in column 4. Your turn."
  char Announcement[192];
};

void DescribeStatus(const StatusReport& report, StatusWords& words);
