#include "files/help_file.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "files/file_io.h"
#include "files/runtime_error.h"

namespace {
// Where each operation reports from (players quote these places). Creating
// the file and putting it in place share the old creation's place.
constexpr ErrorPlace ReadPlace{SourceHelpFile, 0x002C}, CreatePlace{SourceHelpFile, 0x0048},
    CreateWritePlace{SourceHelpFile, 0x004D}, CreateClosePlace{SourceHelpFile, 0x004F},
    RewindNotOpenPlace{SourceHelpFile, 0x0053}, RewindPlace{SourceHelpFile, 0x0054},
    EndedNotOpenPlace{SourceHelpFile, 0x0059}, ReadNotOpenPlace{SourceHelpFile, 0x005F},
    CloseNotOpenPlace{SourceHelpFile, 0x0071}, ClosePlace{SourceHelpFile, 0x0075},
    CreateFlushPlace{SourceHelpFile, 0x0076};
constexpr const char* HelpName = "help.txt";
constexpr char NoHelpText[] = "No help available!\r\n";
constexpr uint8_t CarriageReturn = 13, LineFeed = 10, CtrlZ = 26;

// ---- the file, read through a buffer --------------------------------------

int HelpFd = -1;
// HelpBuffer[HelpBufferStart, HelpBufferEnd) is read but not yet used; the
// file's position is HelpFilePosition, just after it.
uint8_t HelpBuffer[HelpReadChunk];
size_t HelpBufferStart = 0, HelpBufferEnd = 0;
int64_t HelpFilePosition = 0;
// The rest of a line longer than HelpLineLength is still to be skipped.
// Skipped only when the next line is wanted, so that reading a huge last
// line's head does not read the rest of the file.
bool SkipPending = false;

void RequireOpen(ErrorPlace place) {
  if (HelpFd < 0) FileFailed(place, HelpName, {ErrFileNotOpen, "file not open"});
}

void Refill() {
  int error = 0;
  HelpBufferStart = 0;
  HelpBufferEnd = ReadFully(HelpFd, HelpBuffer, sizeof HelpBuffer, error);
  if (error != 0) FileFailed(ReadPlace, HelpName, SystemRefusal(error));
  HelpFilePosition += static_cast<int64_t>(HelpBufferEnd);
}

// The next byte without using it, or -1 at the end of the file.
int PeekByte() {
  if (HelpBufferStart == HelpBufferEnd) Refill();
  return HelpBufferStart < HelpBufferEnd ? HelpBuffer[HelpBufferStart] : -1;
}

int64_t ReadPosition() {
  return HelpFilePosition - static_cast<int64_t>(HelpBufferEnd - HelpBufferStart);
}

void MoveTo(int64_t position, bool skipPending) {
  if (int error = SeekTo(HelpFd, position); error != 0)
    FileFailed(RewindPlace, HelpName, SystemRefusal(error));
  HelpBufferStart = HelpBufferEnd = 0;
  HelpFilePosition = position;
  SkipPending = skipPending;
}

// Up to the carriage return that ends the line (and its line feed), or to a
// Ctrl-Z, left unread so that the text stays ended.
void SkipRestOfLine() {
  while (SkipPending) {
    if (HelpBufferStart == HelpBufferEnd) {
      // Only a line end or a Ctrl-Z matters here, and a hole holds neither.
      HelpFilePosition = SkipHole(HelpFd, HelpFilePosition);
      if (PeekByte() < 0) break;
    }
    const uint8_t* rest = HelpBuffer + HelpBufferStart;
    const size_t count = HelpBufferEnd - HelpBufferStart;
    const auto* cr = static_cast<const uint8_t*>(std::memchr(rest, CarriageReturn, count));
    const size_t before = cr != nullptr ? static_cast<size_t>(cr - rest) : count;
    const auto* ctrlZ = static_cast<const uint8_t*>(std::memchr(rest, CtrlZ, before));
    if (ctrlZ != nullptr) {
      HelpBufferStart += static_cast<size_t>(ctrlZ - rest);
      break;
    }
    HelpBufferStart += before;
    if (cr != nullptr) {
      ++HelpBufferStart;
      if (PeekByte() == LineFeed) ++HelpBufferStart;
      break;
    }
  }
  SkipPending = false;
}

bool FileTextEnded() {
  SkipRestOfLine();
  int next = PeekByte();
  return next < 0 || next == CtrlZ;
}

int ReadFileLine(char line[HelpLineLength + 1]) {
  SkipRestOfLine();
  int length = 0;
  for (;;) {
    int next = PeekByte();
    // A Ctrl-Z stays unread, so the text stays ended.
    if (next < 0 || next == CtrlZ) break;
    if (next == CarriageReturn) {
      ++HelpBufferStart;
      if (PeekByte() == LineFeed) ++HelpBufferStart;
      break;
    }
    if (length == HelpLineLength) {
      SkipPending = true;
      break;
    }
    line[length++] = static_cast<char>(next);
    ++HelpBufferStart;
  }
  line[length] = '\0';
  return length;
}

// ---- the lines kept -------------------------------------------------------

char KeptLines[HelpLinesKept][HelpLineLength + 1];
int KeptLength[HelpLinesKept];
int KeptCount = 0;
// Whether the text ends within the kept lines.
bool KeptAll = false;
// Where the file reads on after them; the file is there when FileLine is
// KeptCount.
int64_t ResumePosition = 0;
bool ResumeSkipPending = false;
// The next line ReadHelpLine gives (from 0), and the next the file gives.
int NextLine = 0, FileLine = 0;
// The file as the lines were kept, to tell when it changes.
FileStamp KeptStamp;

void KeepLines() {
  KeptCount = 0;
  while (KeptCount < HelpLinesKept && !FileTextEnded()) {
    KeptLength[KeptCount] = ReadFileLine(KeptLines[KeptCount]);
    ++KeptCount;
  }
  KeptAll = KeptCount < HelpLinesKept;
  ResumePosition = ReadPosition();
  ResumeSkipPending = SkipPending;
  NextLine = 0;
  FileLine = KeptCount;
}

// The file where line NextLine begins, past the kept lines.
void FileAtNextLine() {
  if (FileLine != NextLine) {
    MoveTo(ResumePosition, ResumeSkipPending);
    FileLine = KeptCount;
  }
}

void ForgetFile() {
  HelpFd = -1;
  HelpBufferStart = HelpBufferEnd = 0;
  HelpFilePosition = 0;
  SkipPending = false;
  KeptCount = NextLine = FileLine = 0;
  KeptAll = true;
}

bool SameStamp(const FileStamp& a, const FileStamp& b) {
  return a.Size == b.Size && a.Modified == b.Modified && a.Changed == b.Changed;
}

}  // namespace

HelpOpenResult OpenHelpFile() {
  if (HelpFd >= 0) CloseHelpFile();
  int error = 0;
  ForgetFile();
  HelpFd = OpenForReading(HelpName, error, &KeptStamp);
  if (HelpFd >= 0) {
    KeepLines();
    return HelpOpenResult::Opened;
  }
  // A link to nothing is no missing file: creating one in its place would fail
  // and end the run, so it counts as a help file that cannot be read.
  if (error == ENOENT && !NameTaken(HelpName)) return HelpOpenResult::Missing;
  return HelpOpenResult::Unreadable;
}

void CreateHelpFile() {
  // Written in full under a name of its own and then given the name
  // help.txt, so a full disk never leaves a help file cut short. A file
  // that appeared meanwhile (or a dangling link) is never overwritten.
  NewFile file;
  int error = StartNewFile(HelpName, file);
  if (error != 0) FileFailed(CreatePlace, HelpName, SystemRefusal(error));
  WriteFully(file.Fd, NoHelpText, sizeof NoHelpText - 1, error);
  if (error != 0) FileFailed(CreateWritePlace, HelpName, SystemRefusal(error), &file);
  if ((error = FlushFile(file.Fd)) != 0)
    FileFailed(CreateFlushPlace, HelpName, SystemRefusal(error), &file);
  if ((error = CloseNewFile(file)) != 0)
    FileFailed(CreateClosePlace, HelpName, SystemRefusal(error), &file);
  if ((error = PlaceNewFile(file, HelpName)) != 0)
    FileFailed(CreatePlace, HelpName, SystemRefusal(error), &file);
  EndNewFile(file, HelpName);
}

void RewindHelpFile() {
  RequireOpen(RewindNotOpenPlace);
  // Read afresh when the file changed, as if it were read from the top.
  FileStamp now;
  if (int error = StampOf(HelpFd, now); error != 0)
    FileFailed(RewindPlace, HelpName, SystemRefusal(error));
  if (!SameStamp(now, KeptStamp)) {
    MoveTo(0, false);
    KeptStamp = now;
    KeepLines();
  }
  NextLine = 0;
}

bool HelpTextEnded() {
  RequireOpen(EndedNotOpenPlace);
  if (NextLine < KeptCount) return false;
  if (KeptAll) return true;
  FileAtNextLine();
  return FileTextEnded();
}

int ReadHelpLine(char line[HelpLineLength + 1]) {
  RequireOpen(ReadNotOpenPlace);
  if (NextLine < KeptCount) {
    const int length = KeptLength[NextLine];
    std::memcpy(line, KeptLines[NextLine], static_cast<size_t>(length) + 1);
    ++NextLine;
    return length;
  }
  if (KeptAll) {
    line[0] = '\0';
    return 0;
  }
  FileAtNextLine();
  const int length = ReadFileLine(line);
  ++NextLine;
  ++FileLine;
  return length;
}

void CloseHelpFile() {
  RequireOpen(CloseNotOpenPlace);
  int fd = HelpFd;
  ForgetFile();
  CloseOrFail(fd, HelpName, ClosePlace);
}
