// The settings view: five values with their arrows, Credits and Default.
#include "engine/settings.h"
#include "files/picture_file.h"
#include "screens/buttons.h"
#include "screens/menu_views.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

// The up and down arrows of one setting, stacked at (x, y) and (x, y + 11).
bool UpArrow(const MenuFrame& frame, int16_t x, int16_t y) {
  const uint16_t left = static_cast<uint16_t>(x), top = static_cast<uint16_t>(y);
  return DrawButton(frame.Pointer, {left, top, static_cast<uint16_t>(left + 10),
                    static_cast<uint16_t>(top + 10)}, {10, x, y}, {11, x, y});
}
bool DownArrow(const MenuFrame& frame, int16_t x, int16_t y) {
  const uint16_t left = static_cast<uint16_t>(x), top = static_cast<uint16_t>(y + 11);
  const int16_t y2 = static_cast<int16_t>(y + 11);
  return DrawButton(frame.Pointer, {left, top, static_cast<uint16_t>(left + 10),
                    static_cast<uint16_t>(top + 10)}, {12, x, y2}, {13, x, y2});
}

void LevelLabel() {
  switch (Settings.Level) {
    case 1: DrawSprite(WorkPage, 25, 80, 112); break;
    case 2: DrawSprite(WorkPage, 26, 80, 110); break;
    case 3: DrawSprite(WorkPage, 27, 80, 111); break;
    default: break;   // a level from a damaged file has no label
  }
}

}  // namespace

void SettingsView(MenuFrame& frame) {
  SettingsRecord& s = Settings;
  if (DrawButton(frame.Pointer, {250, 170, 300, 190}, {18, 250, 170}, {19, 250, 170})) {
    frame.MainView = true;
    LoadPicture(BackPage, "back1.dph");
  }

  DrawSprite(WorkPage, 20, 20, 20);
  DrawNumber(WorkPage, s.Columns, 110, 20);
  if (UpArrow(frame, 5, 17) && s.Columns < MaxColumns) s.Columns++;
  if (DownArrow(frame, 5, 17) && s.Columns > MinColumns) s.Columns--;
  if (s.Columns < s.WinLength) s.WinLength = s.Columns;

  DrawSprite(WorkPage, 21, 40, 50);
  DrawNumber(WorkPage, s.Rows, 130, 50);
  if (UpArrow(frame, 25, 47) && s.Rows < MaxRows) s.Rows++;
  if (DownArrow(frame, 25, 47) && s.Rows > MinRows) s.Rows--;
  if (s.Rows < s.WinLength) s.WinLength = s.Rows;

  DrawSprite(WorkPage, 22, 60, 80);
  DrawNumber(WorkPage, s.WinLength, 150, 80);
  if (UpArrow(frame, 45, 77) && s.WinLength < MaxWinLength) s.WinLength++;
  if (DownArrow(frame, 45, 77) && s.WinLength > MinWinLength) s.WinLength--;
  // A longer run pushes the board out rather than being refused.
  if (s.Rows < s.WinLength) s.Rows = s.WinLength;
  if (s.Columns < s.WinLength) s.Columns = s.WinLength;

  LevelLabel();
  if (UpArrow(frame, 65, 107) && s.Level < MaxLevel) s.Level++;
  if (DownArrow(frame, 65, 107) && s.Level > MinLevel) s.Level--;
  SearchDepth = DepthForLevel(s.Level);

  if (s.ComputerStarts)
    DrawSprite(WorkPage, 28, 100, 142);
  else
    DrawSprite(WorkPage, 29, 100, 140);
  if (UpArrow(frame, 85, 137)) s.ComputerStarts = true;
  if (DownArrow(frame, 85, 137)) s.ComputerStarts = false;

  if (DrawButton(frame.Pointer, {200, 50, 300, 70}, {23, 200, 50}, {24, 200, 50}))
    ShowCredits(frame);
  if (DrawButton(frame.Pointer, {20, 180, 160, 200}, {30, 20, 179}, {31, 20, 181}))
    s = DefaultSettings;
}
