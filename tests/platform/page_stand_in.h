// The page as the native tests stand in for it: what the backend drew and
// asked for, kept for the tests to look at.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct PageStandIn {
  std::vector<uint32_t> Pixels;   // the canvas: red, green, blue, alpha in memory
  int Width, Height;
  int X, Y, PlacedWidth, PlacedHeight;
  bool PointerHidden;
  long Waits[2];   // by PageWait: frame, input
  // What the browser does while the program waits (events arriving).
  std::function<void()> DuringWait;
  int WaitsWithoutInput;
  long FullScreenToggles;
  // The settings the program's end would write, as last offered.
  std::vector<uint8_t> KeptSettings;
  long SettingsOffers;
  // What the page was last told for the player.
  std::string Title, Headline, Details, Announcement;
  int EndCode;
  std::vector<std::string> EndLines;
};

extern PageStandIn StandIn;
