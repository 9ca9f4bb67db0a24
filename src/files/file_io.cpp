// The data files' dealings with the system that are the same on every
// system: new files' names, and the one way a failed operation ends the run.
#include <cerrno>
#include <cstdio>

#include "files/file_io.h"

namespace {
// Tries at one name while other games create, take and remove it.
constexpr int NameTries = 4;
}  // namespace

void NewFileName(const char* target, int index, char (&name)[MaxPath + 8]) {
  if (index == 0)
    std::snprintf(name, sizeof name, "%s.new", target);
  else
    std::snprintf(name, sizeof name, "%s.new%d", target, index);
}

int StartNewFile(const char* target, NewFile& file) {
  file = NewFile{};
  for (int index = 0; index < NewFileNames; ++index) {
    NewFileName(target, index, file.Name);
    for (int tries = 0; tries < NameTries; ++tries) {
      const int result = TakeNewFile(file.Name, file);
      if (result == 0) return 0;
      if (result == EBUSY) break;
      if (result != EAGAIN) return result;
    }
  }
  // Every name is in use: as many games saving at once as there are names.
  return EBUSY;
}

int CloseNewFile(NewFile& file) {
  const int fd = file.Fd;
  file.Fd = -1;
  return CloseFile(fd);
}

FileError SystemRefusal(int error) {
  return {ErrorNumberFor(error), error == NotRegularFile ? "Not a regular file" : SystemReason(error)};
}

void FileFailed(ErrorPlace place, const char* name, FileError error, NewFile* unfinished) {
  // A name may be a whole path; the line is cut rather than lost. Written
  // first: name may be the unfinished file's own.
  char detail[1024];
  std::snprintf(detail, sizeof detail, "%s: %s", name, error.Reason);
  if (unfinished != nullptr) AbandonNewFile(*unfinished);
  RuntimeError(error.Number, place.File, place.Line, detail);
}

void ReadExactly(int fd, void* buffer, size_t count, const char* name, const ReadPlaces& places) {
  int error = 0;
  size_t got = ReadFully(fd, buffer, count, error);
  if (error != 0) FileFailed(places.Refused, name, SystemRefusal(error));
  if (got < count) FileFailed(places.Short, name, {ErrShortRead, places.ShortReason});
}

void CloseOrFail(int fd, const char* name, ErrorPlace place) {
  if (int error = CloseFile(fd); error != 0) FileFailed(place, name, SystemRefusal(error));
}
