#include "engine/settings.h"

// Like every program variable, the settings start out zero; LoadSettings
// fills them in before anything reads them.
SettingsRecord Settings = {0, 0, 0, 0, false};
uint8_t SearchDepth = 0;

bool SettingsInRange(const SettingsRecord& s) {
  return s.Columns >= MinColumns && s.Columns <= MaxColumns &&  //
         s.Rows >= MinRows && s.Rows <= MaxRows &&                //
         s.WinLength >= MinWinLength && s.WinLength <= MaxWinLength &&
         s.WinLength <= s.Columns && s.WinLength <= s.Rows &&  //
         s.Level >= MinLevel && s.Level <= MaxLevel;
}

uint8_t DepthForLevel(int16_t level) {
  if (level < MinLevel) level = MinLevel;
  if (level > MaxLevel) level = MaxLevel;
  return DepthTable[level];
}
