// The output file: the steps it takes with the system, the same on every
// system.
#include "files/output_file.h"

#include <cerrno>
#include <cstdio>

#include "files/file_io.h"

namespace {

struct {
  int Fd = -1;
  // Only to tell, after the end, whether the name is still this file.
  int Second = -1;
  // Written beside an old file, and put in its place at the end.
  bool Replacing = false;
  NewFile Beside;
  char Path[MaxPath] = {};
  int Error = 0;
} Output;

int StartBeside() {
  if (int error = StartNewFile(Output.Path, Output.Beside); error != 0) return error;
  Output.Replacing = true;
  Output.Fd = Output.Beside.Fd;
  return 0;
}

// Where something that is not a plain file stands, nothing is made.
int CheckPlace(const char* path) {
  FileFacts facts;
  if (int error = ExamineFile(path, facts); error != 0) return error;
  return facts.Exists && !facts.Regular ? NotAPlainFile : 0;
}

}  // namespace

int StartOutputFile(const char* path) {
  Output.Fd = Output.Second = -1;
  Output.Replacing = false;
  Output.Error = 0;
  if (std::snprintf(Output.Path, sizeof Output.Path, "%s", path) >= int(sizeof Output.Path))
    return ENAMETOOLONG;
  if (int error = CheckPlace(path); error != 0) return error;
  if (NameTaken(path)) return StartBeside();
  int fd = -1;
  int error = CreateFileNew(path, fd);
  if (error == EEXIST) {
    // Made by someone else just now: an old file like any other.
    if ((error = CheckPlace(path)) != 0) return error;
    return StartBeside();
  }
  if (error != 0) return error;
  if ((error = SecondHandle(fd, Output.Second)) != 0) {
    RemoveName(path);
    CloseQuietly(fd);
    return error;
  }
  Output.Fd = fd;
  return 0;
}

void WriteOutputFile(const void* bytes, size_t count) {
  if (Output.Fd < 0 || Output.Error != 0) return;
  int error = 0;
  WriteFully(Output.Fd, bytes, count, error);
  Output.Error = error;
}

int FinishOutputFile() {
  if (Output.Fd < 0) return Output.Error;
  int error = Output.Error;
  if (error == 0) error = FlushFile(Output.Fd);
  if (Output.Replacing) {
    if (error == 0) error = CloseNewFile(Output.Beside);
    if (error == 0) error = ReplaceWithNewFile(Output.Beside, Output.Path);
    if (error == 0) {
      EndNewFile(Output.Beside, Output.Path);
    } else {
      AbandonNewFile(Output.Beside);
    }
  } else {
    const int closed = CloseFile(Output.Fd);
    if (error == 0) error = closed;
    if (error != 0 && NameIsOpenFile(Output.Path, Output.Second)) RemoveName(Output.Path);
    CloseQuietly(Output.Second);
  }
  Output.Fd = Output.Second = -1;
  Output.Error = error;
  return error;
}

const char* OutputFileReason(int error) {
  return error == NotAPlainFile ? "not a plain file" : SystemReason(error);
}
