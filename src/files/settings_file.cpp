#include "files/settings_file.h"

#include <cerrno>

#include "engine/settings.h"
#include "files/file_io.h"
#include "files/runtime_error.h"

namespace {
// Where each operation reports from (players quote these places).
constexpr ErrorPlace LoadReadPlace{SourceSettingsFile, 0x003F},
    LoadClosePlace{SourceSettingsFile, 0x0042}, NotAFilePlace{SourceSettingsFile, 0x0056},
    ReadOnlyPlace{SourceSettingsFile, 0x005A}, ExaminePlace{SourceSettingsFile, 0x005D},
    CreatePlace{SourceSettingsFile, 0x006A}, PermissionsPlace{SourceSettingsFile, 0x006B},
    WritePlace{SourceSettingsFile, 0x006E}, FlushPlace{SourceSettingsFile, 0x006F},
    ClosePlace{SourceSettingsFile, 0x0070}, ReplacePlace{SourceSettingsFile, 0x0071};
constexpr const char* SettingsName = "data.dph";
constexpr size_t SettingsBytes = 10;

int16_t WordAt(const uint8_t* bytes, int index) {
  return static_cast<int16_t>(bytes[2 * index] | (bytes[2 * index + 1] << 8));
}

void PutWord(uint8_t* bytes, int index, int16_t value) {
  auto word = static_cast<uint16_t>(value);
  bytes[2 * index] = static_cast<uint8_t>(word & 0xFF);
  bytes[2 * index + 1] = static_cast<uint8_t>(word >> 8);
}

// The four sized settings from the defaults; ComputerStarts only when asked.
void ApplyDefaults(bool alsoComputerStarts) {
  bool computerStarts = Settings.ComputerStarts;
  Settings = DefaultSettings;
  if (!alsoComputerStarts) Settings.ComputerStarts = computerStarts;
  SearchDepth = DepthTable[Settings.Level];
}

// A data.dph that is there but could not be read (no permission, a passing
// error of the system): the defaults are played with, and the file is left
// as it is unless the player changes a setting.
bool SettingsUnread = false;
SettingsRecord SettingsAtStart;

bool SameSettings(const SettingsRecord& a, const SettingsRecord& b) {
  return a.Columns == b.Columns && a.Rows == b.Rows && a.WinLength == b.WinLength &&
         a.Level == b.Level && a.ComputerStarts == b.ComputerStarts;
}

}  // namespace

void LoadSettings() {
  int error = 0;
  int fd = OpenForReading(SettingsName, error);
  SettingsUnread = false;
  if (fd < 0) {
    ApplyDefaults(false);
    // Only a missing file (a link to nothing too) may take the defaults.
    SettingsUnread = error != ENOENT;
    SettingsAtStart = Settings;
    return;
  }
  uint8_t bytes[SettingsBytes];
  size_t got = ReadFully(fd, bytes, sizeof bytes, error);
  if (error != 0) FileFailed(LoadReadPlace, SettingsName, SystemRefusal(error));
  CloseOrFail(fd, SettingsName, LoadClosePlace);
  SettingsRecord loaded = {WordAt(bytes, 0), WordAt(bytes, 1), WordAt(bytes, 2),
                           WordAt(bytes, 3), false};
  // A short file or one with a value the game cannot play with is damaged:
  // start with the defaults rather than refusing to start at all.
  if (got < SettingsBytes || !SettingsInRange(loaded)) {
    ApplyDefaults(true);
    return;
  }
  loaded.ComputerStarts = WordAt(bytes, 4) != 0;
  Settings = loaded;
  SearchDepth = DepthTable[Settings.Level];
}

void SaveSettings() {
  if (SettingsUnread && SameSettings(Settings, SettingsAtStart)) return;
  // Through a link to the file it stands for: that file gets the settings,
  // and the link stays.
  char target[MaxPath];
  if (int error = ResolveLinks(SettingsName, target); error != 0)
    FileFailed(ExaminePlace, SettingsName, SystemRefusal(error));
  uint32_t keepPermissions = 0;
  FileFacts old;
  if (int error = ExamineFile(target, old); error != 0)
    FileFailed(ExaminePlace, SettingsName, SystemRefusal(error));
  if (old.Exists) {
    if (!old.Regular)
      FileFailed(NotAFilePlace, SettingsName, SystemRefusal(old.Directory ? EISDIR : EACCES));
    // A file the player made read-only stays as it is. Judged by the mode bits
    // too, since the system lets root write to everything.
    if ((old.Permissions & 0222) == 0 || !MayWrite(target))
      FileFailed(ReadOnlyPlace, SettingsName, SystemRefusal(EACCES));
    keepPermissions = old.Permissions;
  }

  uint8_t bytes[SettingsBytes];
  PutWord(bytes, 0, Settings.Columns);
  PutWord(bytes, 1, Settings.Rows);
  PutWord(bytes, 2, Settings.WinLength);
  PutWord(bytes, 3, Settings.Level);
  PutWord(bytes, 4, Settings.ComputerStarts ? 1 : 0);

  // Written in full under a name of its own, then renamed over the old file:
  // a save that fails half-way never costs the player the settings they had,
  // and two games saving at once never touch each other's file.
  NewFile file;
  int error = StartNewFile(target, file);
  if (error != 0) FileFailed(CreatePlace, file.Name, SystemRefusal(error));
  if (keepPermissions != 0 && (error = SetPermissions(file.Fd, keepPermissions)) != 0)
    FileFailed(PermissionsPlace, file.Name, SystemRefusal(error), &file);
  WriteFully(file.Fd, bytes, sizeof bytes, error);
  if (error != 0) FileFailed(WritePlace, file.Name, SystemRefusal(error), &file);
  if ((error = FlushFile(file.Fd)) != 0)
    FileFailed(FlushPlace, file.Name, SystemRefusal(error), &file);
  if ((error = CloseNewFile(file)) != 0)
    FileFailed(ClosePlace, file.Name, SystemRefusal(error), &file);
  if ((error = ReplaceWithNewFile(file, target)) != 0)
    FileFailed(ReplacePlace, SettingsName, SystemRefusal(error), &file);
  EndNewFile(file, target);
}
