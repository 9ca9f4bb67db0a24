#include "files/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/settings.h"
#include "files/file_io.h"
#include "files/runtime_error.h"

namespace {
constexpr uint16_t ThisSourceFile = SourceSettingsFile;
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

// Removes the half-written new file, then reports the error value (errno).
[[noreturn]] void SaveFailed(int fd, int error, const char* name, uint16_t line) {
  int number = ErrorNumberFor(error);
  const char* detail = FileProblem(name, ReasonFor(error));
  if (fd >= 0) close(fd);
  unlink(NewSettingsName);
  RuntimeError(number, ThisSourceFile, line, detail);
}
#define SAVE_FAILED(fd, error, name) \
  SaveFailed((fd), (error), (name), static_cast<uint16_t>(__LINE__))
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
  if (error != 0)
    RUNTIME_ERROR(ErrorNumberFor(error), FileProblem(SettingsName, ReasonFor(error)));
  if (close(fd) != 0) {
    error = errno;
    RUNTIME_ERROR(ErrorNumberFor(error), FileProblem(SettingsName, ReasonFor(error)));
  }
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
  mode_t keepMode = 0;
  struct stat old;
  if (stat(SettingsName, &old) == 0) {
    if (!S_ISREG(old.st_mode))
      SAVE_FAILED(-1, S_ISDIR(old.st_mode) ? EISDIR : EACCES, SettingsName);
    // A file the player made read-only stays as it is. Judged by the mode bits
    // too, since access() says yes to everything when running as root.
    if ((old.st_mode & 0222) == 0 || access(SettingsName, W_OK) != 0)
      SAVE_FAILED(-1, EACCES, SettingsName);
    keepMode = old.st_mode & 0777;
  } else if (errno != ENOENT) {
    SAVE_FAILED(-1, errno, SettingsName);
  }

  uint8_t bytes[SettingsBytes];
  PutWord(bytes, 0, Settings.Columns);
  PutWord(bytes, 1, Settings.Rows);
  PutWord(bytes, 2, Settings.WinLength);
  PutWord(bytes, 3, Settings.Level);
  PutWord(bytes, 4, Settings.ComputerStarts ? 1 : 0);

  // Left over from an interrupted save: it never held the only copy.
  unlink(NewSettingsName);
  int fd = open(NewSettingsName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) SAVE_FAILED(-1, errno, NewSettingsName);
  if (keepMode != 0 && fchmod(fd, keepMode) != 0) SAVE_FAILED(fd, errno, NewSettingsName);
  int error = 0;
  WriteFully(fd, bytes, sizeof bytes, error);
  if (error != 0) SAVE_FAILED(fd, error, NewSettingsName);
  if (fsync(fd) != 0) SAVE_FAILED(fd, errno, NewSettingsName);
  if (close(fd) != 0) SAVE_FAILED(-1, errno, NewSettingsName);
  if (rename(NewSettingsName, SettingsName) != 0) SAVE_FAILED(-1, errno, SettingsName);
}
