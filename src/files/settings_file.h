// The settings file "data.dph": five little-endian 16-bit words (Columns,
// Rows, WinLength, Level, ComputerStarts as 1 or 0), 10 bytes.
#pragma once

#include <cstdint>

inline constexpr int SettingsFileSize = 10;
// Reads data.dph into Settings and sets SearchDepth. Without a readable file
// the four sized settings take their defaults and ComputerStarts is kept; a
// damaged file (short, or a value out of range) gives all five defaults.
void LoadSettings();
// Replaces data.dph with the current settings: written beside it in full,
// then renamed over it; through a link, the file it stands for, when that is
// missing or a settings file (anything else there is refused, error 5). A
// read-only data.dph is refused (error 5); on any failure the old file stays
// as it was and the run ends with the report. A data.dph that LoadSettings
// found but could not read, or a link to a file that holds no settings, is
// left alone unless a setting changed since.
void SaveSettings();
// The bytes SaveSettings would write now; false when it would leave the file
// alone.
bool SettingsToSave(uint8_t (&bytes)[SettingsFileSize]);
