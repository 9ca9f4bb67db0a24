#include "files/settings_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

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

// The five words, when they make a settings file the game can play with: a
// short file or one with a value out of range is damaged.
bool DecodeSettings(const uint8_t* bytes, size_t got, SettingsRecord& record) {
  record = {WordAt(bytes, 0), WordAt(bytes, 1), WordAt(bytes, 2), WordAt(bytes, 3),
            WordAt(bytes, 4) != 0};
  return got >= size_t(SettingsFileSize) && SettingsInRange(record);
}

// Whether the file at path holds settings now; error is the system's refusal
// when it could not be read at all.
bool HoldsSettings(const char* path, int& error) {
  const int fd = OpenForReading(path, error);
  if (fd < 0) return false;
  uint8_t bytes[SettingsFileSize];
  const size_t got = ReadFully(fd, bytes, sizeof bytes, error);
  CloseQuietly(fd);
  SettingsRecord record;
  return error == 0 && DecodeSettings(bytes, got, record);
}

// Whether data.dph is a link; the file it stands for goes into target.
bool BehindALink(char (&target)[MaxPath]) {
  return ResolveLinks(SettingsName, target) == 0 && std::strcmp(target, SettingsName) != 0;
}

// A data.dph the game does not own the contents of, so that it plays with the
// defaults and leaves the file as it is unless the player changes a setting:
// one that is there but could not be read (no permission, a passing error of
// the system), or a link to a file that is no settings file (someone else's,
// or damaged), which is never written at all.
bool KeepUnlessChanged = false;
SettingsRecord SettingsAtStart;

bool SameSettings(const SettingsRecord& a, const SettingsRecord& b) {
  return a.Columns == b.Columns && a.Rows == b.Rows && a.WinLength == b.WinLength &&
         a.Level == b.Level && a.ComputerStarts == b.ComputerStarts;
}

}  // namespace

void LoadSettings() {
  int error = 0;
  int fd = OpenForReading(SettingsName, error);
  KeepUnlessChanged = false;
  if (fd < 0) {
    ApplyDefaults(false);
    // Only a missing file (a link to nothing too) may take the defaults.
    KeepUnlessChanged = error != ENOENT;
    SettingsAtStart = Settings;
    return;
  }
  uint8_t bytes[SettingsFileSize];
  size_t got = ReadFully(fd, bytes, sizeof bytes, error);
  if (error != 0) FileFailed(LoadReadPlace, SettingsName, SystemRefusal(error));
  CloseOrFail(fd, SettingsName, LoadClosePlace);
  SettingsRecord loaded;
  // A damaged file starts the game with the defaults rather than refusing
  // to start at all; a plain data.dph is then replaced by them at the end.
  if (!DecodeSettings(bytes, got, loaded)) {
    ApplyDefaults(true);
    char target[MaxPath];
    KeepUnlessChanged = BehindALink(target);
    SettingsAtStart = Settings;
    return;
  }
  Settings = loaded;
  SearchDepth = DepthTable[Settings.Level];
}

bool SettingsToSave(uint8_t (&bytes)[SettingsFileSize]) {
  PutWord(bytes, 0, Settings.Columns);
  PutWord(bytes, 1, Settings.Rows);
  PutWord(bytes, 2, Settings.WinLength);
  PutWord(bytes, 3, Settings.Level);
  PutWord(bytes, 4, Settings.ComputerStarts ? 1 : 0);
  return !(KeepUnlessChanged && SameSettings(Settings, SettingsAtStart));
}

void SaveSettings() {
  uint8_t bytes[SettingsFileSize];
  if (!SettingsToSave(bytes)) return;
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
    if (old.Directory) FileFailed(NotAFilePlace, SettingsName, SystemRefusal(EISDIR));
    if (!old.Regular)
      FileFailed(NotAFilePlace, SettingsName, {ErrorNumberFor(EACCES), "Not a regular file"});
    // A file the player made read-only stays as it is. Judged by the mode bits
    // too, since the system lets root write to everything.
    if ((old.Permissions & 0222) == 0 || !MayWrite(target))
      FileFailed(ReadOnlyPlace, SettingsName, SystemRefusal(EACCES));
    // Behind a link, only a settings file is the player's own to write:
    // anything else there belongs to someone else and stays as it is.
    int error = 0;
    if (std::strcmp(target, SettingsName) != 0 && !HoldsSettings(target, error)) {
      static char notSettings[MaxPath + 64];
      std::snprintf(notSettings, sizeof notSettings, "links to %s, which is not a settings file",
                    target);
      FileFailed(NotAFilePlace, SettingsName,
                 error != 0 ? SystemRefusal(error) : FileError{ErrorNumberFor(EACCES), notSettings});
    }
    keepPermissions = old.Permissions;
  }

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
