#include "files/help_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "files/file_io.h"
#include "files/runtime_error.h"

namespace {
constexpr uint16_t ThisSourceFile = SourceHelpFile;
constexpr const char* HelpName = "help.txt";
constexpr char NoHelpText[] = "No help available!\r\n";
constexpr uint8_t CarriageReturn = 13, LineFeed = 10, CtrlZ = 26;

// The open help file and what has been read of it but not yet used.
int HelpFd = -1;
uint8_t HelpBuffer[HelpReadChunk];
size_t HelpBufferStart = 0, HelpBufferEnd = 0;
char HelpProblem[160];

// Reports the error value (errno) of a failed operation on the help file.
[[noreturn]] void HelpFailed(int error, uint16_t line) {
  RuntimeError(ErrorNumberFor(error), ThisSourceFile, line,
               FileProblem(HelpName, ReasonFor(error)));
}
#define HELP_FAILED(error) HelpFailed((error), static_cast<uint16_t>(__LINE__))

void RequireOpen(uint16_t line) {
  if (HelpFd < 0)
    RuntimeError(ErrFileNotOpen, ThisSourceFile, line, FileProblem(HelpName, "file not open"));
}

// The next byte without using it, or -1 at the end of the file.
int PeekByte() {
  if (HelpBufferStart == HelpBufferEnd) {
    int error = 0;
    HelpBufferStart = 0;
    HelpBufferEnd = ReadFully(HelpFd, HelpBuffer, sizeof HelpBuffer, error);
    if (error != 0) HELP_FAILED(error);
    if (HelpBufferEnd == 0) return -1;
  }
  return HelpBuffer[HelpBufferStart];
}
}  // namespace

HelpOpenResult OpenHelpFile() {
  if (HelpFd >= 0) CloseHelpFile();
  int error = 0;
  HelpFd = OpenForReading(HelpName, error);
  HelpBufferStart = HelpBufferEnd = 0;
  HelpProblem[0] = '\0';
  if (HelpFd >= 0) return HelpOpenResult::Opened;
  // A link to nothing is no missing file: creating one in its place would fail
  // and end the run, so it counts as a help file that cannot be read.
  struct stat link;
  if (error == ENOENT && lstat(HelpName, &link) != 0) return HelpOpenResult::Missing;
  std::strncpy(HelpProblem, FileProblem(HelpName, ReasonFor(error)), sizeof HelpProblem - 1);
  return HelpOpenResult::Unreadable;
}

const char* HelpFileProblem() { return HelpProblem; }

void CreateHelpFile() {
  // O_EXCL: a file that appeared meanwhile (or a dangling link) is never
  // overwritten.
  int fd = open(HelpName, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) HELP_FAILED(errno);
  int error = 0;
  WriteFully(fd, NoHelpText, sizeof NoHelpText - 1, error);
  if (error != 0) {
    close(fd);
    HELP_FAILED(error);
  }
  if (close(fd) != 0) HELP_FAILED(errno);
}

void RewindHelpFile() {
  RequireOpen(__LINE__);
  if (lseek(HelpFd, 0, SEEK_SET) < 0) HELP_FAILED(errno);
  HelpBufferStart = HelpBufferEnd = 0;
}

bool HelpTextEnded() {
  RequireOpen(__LINE__);
  int next = PeekByte();
  return next < 0 || next == CtrlZ;
}

int ReadHelpLine(char line[HelpLineLength + 1]) {
  RequireOpen(__LINE__);
  int length = 0;
  for (;;) {
    int next = PeekByte();
    // A Ctrl-Z stays unread, so the text stays ended.
    if (next < 0 || next == CtrlZ) break;
    ++HelpBufferStart;
    if (next == CarriageReturn) {
      if (PeekByte() == LineFeed) ++HelpBufferStart;
      break;
    }
    if (length < HelpLineLength) line[length++] = static_cast<char>(next);
  }
  line[length] = '\0';
  return length;
}

void CloseHelpFile() {
  RequireOpen(__LINE__);
  int fd = HelpFd;
  HelpFd = -1;
  HelpBufferStart = HelpBufferEnd = 0;
  if (close(fd) != 0) HELP_FAILED(errno);
}
