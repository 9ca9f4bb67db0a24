// The settings view: five values with their arrows, Credits and Default.
#include "engine/settings.h"
#include "files/picture_file.h"
#include "screens/buttons.h"
#include "screens/menu_views.h"
#include "screens/tell_player.h"
#include "video/pages.h"
#include "video/sprite_table.h"
#include "video/sprites.h"

namespace {

void LeaveSettings(MenuFrame& frame) {
  frame.MainView = true;
  LoadPicture(BackPage, "back1.dph");
  TellPlayer(PlayerStatus::Menu);
}

// An arrow moves its value one step and never past the end of its range: an
// up arrow acts only below the highest value, a down arrow only above the
// lowest. (Every value starts within its range: a settings file with a value
// outside it gives the defaults.)
void StepUp(int16_t& value, int16_t highest) {
  if (value < highest) value++;
}
void StepDown(int16_t& value, int16_t lowest) {
  if (value > lowest) value--;
}

void MoreColumns(MenuFrame&) { StepUp(Settings.Columns, MaxColumns); }
void FewerColumns(MenuFrame&) { StepDown(Settings.Columns, MinColumns); }
void MoreRows(MenuFrame&) { StepUp(Settings.Rows, MaxRows); }
void FewerRows(MenuFrame&) { StepDown(Settings.Rows, MinRows); }
void LongerRun(MenuFrame&) { StepUp(Settings.WinLength, MaxWinLength); }
void ShorterRun(MenuFrame&) { StepDown(Settings.WinLength, MinWinLength); }
void HarderLevel(MenuFrame&) { StepUp(Settings.Level, MaxLevel); }
void EasierLevel(MenuFrame&) { StepDown(Settings.Level, MinLevel); }
void ComputerFirst(MenuFrame&) { Settings.ComputerStarts = true; }
void HumanFirst(MenuFrame&) { Settings.ComputerStarts = false; }
void RestoreDefaults(MenuFrame&) { Settings = DefaultSettings; }

// The buttons, one a line: the hit box (left, top, right, bottom, edges
// included), the normal and the lit sprite at the place each is drawn, and
// what a click does. Each setting's arrows stand at (x, y) and (x, y + 11).
constexpr struct {
  MenuButton Back, ColumnsUp, ColumnsDown, RowsUp, RowsDown, WinLengthUp, WinLengthDown, LevelUp,
      LevelDown, StartsUp, StartsDown, Credits, Default;
} Buttons = {
    .Back = {{250, 170, 300, 190}, {BackButton, 250, 170}, {BackButtonLit, 250, 170}, LeaveSettings},
    .ColumnsUp = {{5, 17, 15, 27}, {UpArrow, 5, 17}, {UpArrowLit, 5, 17}, MoreColumns},
    .ColumnsDown = {{5, 28, 15, 38}, {DownArrow, 5, 28}, {DownArrowLit, 5, 28}, FewerColumns},
    .RowsUp = {{25, 47, 35, 57}, {UpArrow, 25, 47}, {UpArrowLit, 25, 47}, MoreRows},
    .RowsDown = {{25, 58, 35, 68}, {DownArrow, 25, 58}, {DownArrowLit, 25, 58}, FewerRows},
    .WinLengthUp = {{45, 77, 55, 87}, {UpArrow, 45, 77}, {UpArrowLit, 45, 77}, LongerRun},
    .WinLengthDown = {{45, 88, 55, 98}, {DownArrow, 45, 88}, {DownArrowLit, 45, 88}, ShorterRun},
    .LevelUp = {{65, 107, 75, 117}, {UpArrow, 65, 107}, {UpArrowLit, 65, 107}, HarderLevel},
    .LevelDown = {{65, 118, 75, 128}, {DownArrow, 65, 118}, {DownArrowLit, 65, 118}, EasierLevel},
    .StartsUp = {{85, 137, 95, 147}, {UpArrow, 85, 137}, {UpArrowLit, 85, 137}, ComputerFirst},
    .StartsDown = {{85, 148, 95, 158}, {DownArrow, 85, 148}, {DownArrowLit, 85, 148}, HumanFirst},
    .Credits = {{200, 50, 300, 70}, {CreditsButton, 200, 50}, {CreditsButtonLit, 200, 50}, ShowCredits},
    .Default = {{20, 180, 160, 200}, {DefaultButton, 20, 179}, {DefaultButtonLit, 20, 181}, RestoreDefaults},
};

// The label of each level (Level 1 to 3) and of the two answers to who
// starts.
constexpr SpriteAt LevelLabels[] = {
    {Level1Label, 80, 112}, {Level2Label, 80, 110}, {Level3Label, 80, 111}};
constexpr SpriteAt StartsNo = {StartsNoLabel, 100, 140}, StartsYes = {StartsYesLabel, 100, 142};

}  // namespace

// Each value is drawn before its own arrows act, so a change shows from the
// next frame on; the rules that keep the run within the board sit between
// the settings, so a cut by Columns or Rows shows in the same frame.
void SettingsView(MenuFrame& frame) {
  SettingsRecord& s = Settings;
  RunButton(frame, Buttons.Back);

  DrawAt({ColumnsLabel, 20, 20});
  DrawNumber(WorkPage, s.Columns, 110, 20);
  RunButton(frame, Buttons.ColumnsUp);
  RunButton(frame, Buttons.ColumnsDown);
  if (s.Columns < s.WinLength) s.WinLength = s.Columns;

  DrawAt({RowsLabel, 40, 50});
  DrawNumber(WorkPage, s.Rows, 130, 50);
  RunButton(frame, Buttons.RowsUp);
  RunButton(frame, Buttons.RowsDown);
  if (s.Rows < s.WinLength) s.WinLength = s.Rows;

  DrawAt({WinLengthLabel, 60, 80});
  DrawNumber(WorkPage, s.WinLength, 150, 80);
  RunButton(frame, Buttons.WinLengthUp);
  RunButton(frame, Buttons.WinLengthDown);
  // A longer run pushes the board out rather than being refused.
  if (s.Rows < s.WinLength) s.Rows = s.WinLength;
  if (s.Columns < s.WinLength) s.Columns = s.WinLength;

  if (s.Level >= MinLevel && s.Level <= MaxLevel) DrawAt(LevelLabels[s.Level - MinLevel]);
  RunButton(frame, Buttons.LevelUp);
  RunButton(frame, Buttons.LevelDown);
  SearchDepth = DepthForLevel(s.Level);

  DrawAt(s.ComputerStarts ? StartsYes : StartsNo);
  RunButton(frame, Buttons.StartsUp);
  RunButton(frame, Buttons.StartsDown);

  RunButton(frame, Buttons.Credits);
  RunButton(frame, Buttons.Default);
}
