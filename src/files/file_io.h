// The data files' dealings with the system, and the one way a failed file
// operation ends the run. Internal to the files module: the loaders say what
// to do with which file; only file_io.cpp knows the system's calls.
#pragma once

#include <cstddef>
#include <cstdint>

#include "files/runtime_error.h"

// ---- the system's operations ---------------------------------------------
// Those that can fail give 0 or the error value (errno) of the refusal.

// Error value for a path that exists but is not a regular file (a directory
// named like a picture, a device, a pipe): such a path is treated like a file
// that cannot be opened.
inline constexpr int NotRegularFile = -1;

// What tells one state of a file's contents from another.
struct FileStamp {
  int64_t Size, Modified, Changed;   // nanoseconds
};

// Opens name in the current directory for reading only. Returns the
// descriptor, or -1 with error set to the errno of the refusal, EISDIR for a
// directory or NotRegularFile for another kind of non-regular file. Never
// blocks on a pipe; an interrupted open is tried again. stamp, when given,
// receives the file's stamp.
int OpenForReading(const char* name, int& error, FileStamp* stamp = nullptr);
int StampOf(int fd, FileStamp& stamp);
// Reads until count bytes arrived or the file ends. Returns the number read;
// on a read error returns what arrived so far and sets error (0 otherwise).
size_t ReadFully(int fd, void* buffer, size_t count, int& error);
int FileSize(int fd, int64_t& size);
// Moves to offset bytes from the start.
int SeekTo(int fd, int64_t offset);
// Moves from offset over a hole of a sparse file (zero bytes the disk does
// not hold) and gives the offset of the next bytes it holds, or of the
// file's end when only a hole follows. Gives offset and stays there when
// there is no hole or the system cannot tell; a failure is no error.
int64_t SkipHole(int fd, int64_t offset);

// Writes all of count bytes. Returns the number written; on an error returns
// what was written so far and sets error (0 otherwise). A write that makes no
// progress without an error sets error to ENOSPC.
size_t WriteFully(int fd, const void* buffer, size_t count, int& error);
// Sets the permission bits (0777) of the open file.
int SetPermissions(int fd, uint32_t permissions);
// Sends what was written to the disk.
int FlushFile(int fd);
int CloseFile(int fd);

// Where the file that name stands for is: name itself, or where the chain of
// links at name ends, whether a file is there yet or not.
inline constexpr size_t MaxPath = 4096;
int ResolveLinks(const char* name, char (&path)[MaxPath]);

// ---- new files, put in place whole -----------------------------------------
// A file is written under a name of its own beside the file it is to become
// (target.new, target.new1, ...), then put in its place in one step, so the
// target is always either the old file or the whole new one. The system's
// lock on a new file says that a running game writes it: no two games ever
// write the same one, and one left behind by a game that was killed is
// taken over or removed by the next.

struct NewFile {
  int Fd = -1;     // for writing
  int Lock = -1;   // holds the lock until the end, after Fd is closed
  char Name[MaxPath + 8] = {};
};
// New files per target: as many games as may save into one folder at once.
inline constexpr int NewFileNames = 8;
// Opens a new file for target. On a refusal, Name is the file that could
// not be created.
int StartNewFile(const char* target, NewFile& file);
// Closes the descriptor written through; the lock stays.
int CloseNewFile(NewFile& file);
// Puts the new file in the place of target, in one step.
int ReplaceWithNewFile(NewFile& file, const char* target);
// Gives the new file the name target, unless something stands there already
// (EEXIST, a link to nothing included).
int PlaceNewFile(NewFile& file, const char* target);
// After either of those: lets go of the new file's own name and its lock,
// and removes what killed games left for target. (After a failure,
// FileFailed removes the new file.)
void EndNewFile(NewFile& file, const char* target);

// What stands at a name, links followed.
struct FileFacts {
  bool Exists, Regular, Directory;
  uint32_t Permissions;   // 0777 bits
};
// Nothing at name is no error: Exists is false.
int ExamineFile(const char* name, FileFacts& facts);
// Whether this program may write to name (for root that is nearly always).
bool MayWrite(const char* name);
// Whether anything stands at name, a link to nothing included.
bool NameTaken(const char* name);

// ---- each system's own side (file_io_posix.cpp, file_io_windows.cpp) --------

// The name of target's new file number index: target.new, target.new1, ...
void NewFileName(const char* target, int index, char (&name)[MaxPath + 8]);
// The steps a new file is taken with. Each answers 0 or the error value.
// Creates name afresh: EEXIST when the name is taken, by anything.
int CreateFileNew(const char* name, int& fd);
// Opens the existing plain file of that name for writing, never following a
// link and never waiting (a pipe of that name must not hang the save).
int OpenFileToTakeOver(const char* name, int& fd);
// Opens a file of that name only to try its lock.
int OpenFileToTryLock(const char* name, int& fd);
enum class LockAnswer { Taken, HeldByAnotherGame, NoLocksHere };
// The lock that marks a new file as a running game's own, tried at once.
LockAnswer LockNewFile(int fd);
// Whether the name still stands for the file open at fd, a plain file.
bool NameIsOpenFile(const char* name, int fd);
// A file taken over starts empty, with the permissions of a new one.
int EmptyTakenFile(int fd);
// A second handle on the open file, which holds the lock once fd is closed.
int SecondHandle(int fd, int& second);
void RemoveName(const char* name);
void CloseQuietly(int fd);
// The system's words for an error value.
const char* SystemReason(int error);

// ---- the same on every system (file_io.cpp) ----------------------------------

// One try to take the new file called name. 0 when taken; EAGAIN to try the
// name again; EBUSY when another game holds it or it is no file of ours to
// take (a folder, a link); any other value is the system's refusal to
// create a file there.
int TakeNewFile(const char* name, NewFile& file);
// Removes the new file while its lock is held, so that no other game has
// taken the name, and lets go of it.
void AbandonNewFile(NewFile& file);

// ---- failures --------------------------------------------------------------

// What a failed operation reports: the error number, and the reason that
// follows the file's name on the report's second line.
struct FileError {
  int Number;
  const char* Reason;
};
// The number and the system's words for an error value of the above.
FileError SystemRefusal(int error);

// Ends the run with the report from place and the line "name: reason";
// unfinished, when given, is closed and removed first.
[[noreturn]] void FileFailed(ErrorPlace place, const char* name, FileError error,
                             NewFile* unfinished = nullptr);

// Where ReadExactly reports from: a read the system refused, and a file
// that ended early (with the reason given for that).
struct ReadPlaces {
  ErrorPlace Refused;
  ErrorPlace Short;
  const char* ShortReason;
};
// Reads count bytes into buffer or ends the run; a short file leaves in
// buffer what did arrive.
void ReadExactly(int fd, void* buffer, size_t count, const char* name, const ReadPlaces& places);
// Closes fd or ends the run from place.
void CloseOrFail(int fd, const char* name, ErrorPlace place);
