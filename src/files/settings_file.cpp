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
// Written in full first and then renamed over SettingsName, so a save that
// fails half-way never costs the player the settings they had.
constexpr const char* NewSettingsName = "data.dph.new";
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

}  // namespace

void LoadSettings() {
  int error = 0;
  int fd = OpenForReading(SettingsName, error);
  if (fd < 0) {
    ApplyDefaults(false);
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
  // Whatever fails, the new file goes and the old one stays.
  const Unfinished newFile{-1, NewSettingsName};
  uint32_t keepPermissions = 0;
  FileFacts old;
  if (int error = ExamineFile(SettingsName, old); error != 0)
    FileFailed(ExaminePlace, SettingsName, SystemRefusal(error), newFile);
  if (old.Exists) {
    if (!old.Regular)
      FileFailed(NotAFilePlace, SettingsName, SystemRefusal(old.Directory ? EISDIR : EACCES),
                 newFile);
    // A file the player made read-only stays as it is. Judged by the mode bits
    // too, since the system lets root write to everything.
    if ((old.Permissions & 0222) == 0 || !MayWrite(SettingsName))
      FileFailed(ReadOnlyPlace, SettingsName, SystemRefusal(EACCES), newFile);
    keepPermissions = old.Permissions;
  }

  uint8_t bytes[SettingsBytes];
  PutWord(bytes, 0, Settings.Columns);
  PutWord(bytes, 1, Settings.Rows);
  PutWord(bytes, 2, Settings.WinLength);
  PutWord(bytes, 3, Settings.Level);
  PutWord(bytes, 4, Settings.ComputerStarts ? 1 : 0);

  // Left over from an interrupted save: it never held the only copy.
  RemoveFile(NewSettingsName);
  int error = 0;
  int fd = CreateNewFile(NewSettingsName, error);
  if (fd < 0) FileFailed(CreatePlace, NewSettingsName, SystemRefusal(error), newFile);
  const Unfinished written{fd, NewSettingsName};
  if (keepPermissions != 0 && (error = SetPermissions(fd, keepPermissions)) != 0)
    FileFailed(PermissionsPlace, NewSettingsName, SystemRefusal(error), written);
  WriteFully(fd, bytes, sizeof bytes, error);
  if (error != 0) FileFailed(WritePlace, NewSettingsName, SystemRefusal(error), written);
  if ((error = FlushFile(fd)) != 0)
    FileFailed(FlushPlace, NewSettingsName, SystemRefusal(error), written);
  if ((error = CloseFile(fd)) != 0)
    FileFailed(ClosePlace, NewSettingsName, SystemRefusal(error), newFile);
  if ((error = ReplaceFile(NewSettingsName, SettingsName)) != 0)
    FileFailed(ReplacePlace, SettingsName, SystemRefusal(error), newFile);
}
