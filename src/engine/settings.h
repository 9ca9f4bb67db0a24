// The game's settings, as the settings screen edits them and data.dph stores them.
#pragma once

#include <cstdint>

struct SettingsRecord {
  int16_t Columns;      // 3..10
  int16_t Rows;         // 3..10
  int16_t WinLength;    // 3..7, never above Columns or Rows
  int16_t Level;        // 1..3
  bool ComputerStarts;
};

extern SettingsRecord Settings;
// Plies the computer searches, DepthTable[Level]; set whenever Level is
// loaded or changed on the settings screen.
extern uint8_t SearchDepth;
// Indexed by Level 1..3; entry 0 is unused.
inline constexpr uint8_t DepthTable[4] = {0, 4, 5, 6};

inline constexpr int16_t MinColumns = 3, MaxColumns = 10;
inline constexpr int16_t MinRows = 3, MaxRows = 10;
inline constexpr int16_t MinWinLength = 3, MaxWinLength = 7;
inline constexpr int16_t MinLevel = 1, MaxLevel = 3;
inline constexpr SettingsRecord DefaultSettings = {7, 6, 4, 1, false};

// The plies a level searches, DepthTable[level]; a level outside the table
// takes the nearest one.
uint8_t DepthForLevel(int16_t level);

// True when every field lies in its range (WinLength also within Columns and Rows).
bool SettingsInRange(const SettingsRecord& s);
