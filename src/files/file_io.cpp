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

int TakeNewFile(const char* name, NewFile& file) {
  bool created = true;
  int fd = -1;
  int error = CreateFileNew(name, fd);
  if (error == EEXIST) {
    // Left by a killed game, or being written by a running one: the lock
    // tells.
    created = false;
    error = OpenFileToTakeOver(name, fd);
    if (error != 0) return error == ENOENT ? EAGAIN : EBUSY;
  }
  if (error != 0) return error;
  // Where files cannot be locked only a file made just now is surely ours.
  const LockAnswer lock = LockNewFile(fd);
  if (lock == LockAnswer::HeldByAnotherGame || (lock == LockAnswer::NoLocksHere && !created)) {
    CloseQuietly(fd);
    return EBUSY;
  }
  // Another game may have removed or replaced the file between the open and
  // the lock; then the lock is on a file that no longer has this name.
  if (!NameIsOpenFile(name, fd)) {
    CloseQuietly(fd);
    return EAGAIN;
  }
  if (!created && EmptyTakenFile(fd) != 0) {
    CloseQuietly(fd);
    return EBUSY;
  }
  int lockHolder = -1;
  if ((error = SecondHandle(fd, lockHolder)) != 0) {
    RemoveName(name);
    CloseQuietly(fd);
    return error;
  }
  file.Fd = fd;
  file.Lock = lockHolder;
  return 0;
}

void AbandonNewFile(NewFile& file) {
  // After a link the new file still has its own name too; it is ours while
  // the lock is held.
  if (file.Name[0] != '\0' && file.Lock >= 0 && NameIsOpenFile(file.Name, file.Lock))
    RemoveName(file.Name);
  if (file.Fd >= 0) CloseQuietly(file.Fd);
  if (file.Lock >= 0) CloseQuietly(file.Lock);
  file = NewFile{};
}

void EndNewFile(NewFile& file, const char* target) {
  AbandonNewFile(file);
  // What killed games left: files of these names that no game holds.
  char name[MaxPath + 8];
  for (int index = 0; index < NewFileNames; ++index) {
    NewFileName(target, index, name);
    int fd = -1;
    if (!NameTaken(name) || OpenFileToTryLock(name, fd) != 0) continue;
    if (LockNewFile(fd) == LockAnswer::Taken && NameIsOpenFile(name, fd)) RemoveName(name);
    CloseQuietly(fd);
  }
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
