#include "files/help_file.h"

#include <cerrno>
#include <cstdint>

#include "files/file_io.h"
#include "files/runtime_error.h"

namespace {
// Where each operation reports from (players quote these places).
constexpr ErrorPlace ReadPlace{SourceHelpFile, 0x002C}, CreatePlace{SourceHelpFile, 0x0048},
    CreateWritePlace{SourceHelpFile, 0x004D}, CreateClosePlace{SourceHelpFile, 0x004F},
    RewindNotOpenPlace{SourceHelpFile, 0x0053}, RewindPlace{SourceHelpFile, 0x0054},
    EndedNotOpenPlace{SourceHelpFile, 0x0059}, ReadNotOpenPlace{SourceHelpFile, 0x005F},
    CloseNotOpenPlace{SourceHelpFile, 0x0071}, ClosePlace{SourceHelpFile, 0x0075};
constexpr const char* HelpName = "help.txt";
constexpr char NoHelpText[] = "No help available!\r\n";
constexpr uint8_t CarriageReturn = 13, LineFeed = 10, CtrlZ = 26;

// The open help file and what has been read of it but not yet used.
int HelpFd = -1;
uint8_t HelpBuffer[HelpReadChunk];
size_t HelpBufferStart = 0, HelpBufferEnd = 0;

void RequireOpen(ErrorPlace place) {
  if (HelpFd < 0) FileFailed(place, HelpName, {ErrFileNotOpen, "file not open"});
}

// The next byte without using it, or -1 at the end of the file.
int PeekByte() {
  if (HelpBufferStart == HelpBufferEnd) {
    int error = 0;
    HelpBufferStart = 0;
    HelpBufferEnd = ReadFully(HelpFd, HelpBuffer, sizeof HelpBuffer, error);
    if (error != 0) FileFailed(ReadPlace, HelpName, SystemRefusal(error));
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
  if (HelpFd >= 0) return HelpOpenResult::Opened;
  // A link to nothing is no missing file: creating one in its place would fail
  // and end the run, so it counts as a help file that cannot be read.
  if (error == ENOENT && !NameTaken(HelpName)) return HelpOpenResult::Missing;
  return HelpOpenResult::Unreadable;
}

void CreateHelpFile() {
  // A file that appeared meanwhile (or a dangling link) is never overwritten.
  int error = 0;
  int fd = CreateNewFile(HelpName, error);
  if (fd < 0) FileFailed(CreatePlace, HelpName, SystemRefusal(error));
  WriteFully(fd, NoHelpText, sizeof NoHelpText - 1, error);
  if (error != 0) FileFailed(CreateWritePlace, HelpName, SystemRefusal(error), {fd});
  CloseOrFail(fd, HelpName, CreateClosePlace);
}

void RewindHelpFile() {
  RequireOpen(RewindNotOpenPlace);
  if (int error = SeekTo(HelpFd, 0); error != 0)
    FileFailed(RewindPlace, HelpName, SystemRefusal(error));
  HelpBufferStart = HelpBufferEnd = 0;
}

bool HelpTextEnded() {
  RequireOpen(EndedNotOpenPlace);
  int next = PeekByte();
  return next < 0 || next == CtrlZ;
}

int ReadHelpLine(char line[HelpLineLength + 1]) {
  RequireOpen(ReadNotOpenPlace);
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
  RequireOpen(CloseNotOpenPlace);
  int fd = HelpFd;
  HelpFd = -1;
  HelpBufferStart = HelpBufferEnd = 0;
  CloseOrFail(fd, HelpName, ClosePlace);
}
