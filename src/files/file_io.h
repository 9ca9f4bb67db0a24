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

// Opens name in the current directory for reading only. Returns the
// descriptor, or -1 with error set to the errno of the refusal, EISDIR for a
// directory or NotRegularFile for another kind of non-regular file. Never
// blocks on a pipe.
int OpenForReading(const char* name, int& error);
// Reads until count bytes arrived or the file ends. Returns the number read;
// on a read error returns what arrived so far and sets error (0 otherwise).
size_t ReadFully(int fd, void* buffer, size_t count, int& error);
int FileSize(int fd, int64_t& size);
// Moves to offset bytes from the start.
int SeekTo(int fd, int64_t offset);

// Creates name for writing. Refuses (EEXIST) when anything stands there
// already, a link to nothing included: nothing is ever overwritten.
int CreateNewFile(const char* name, int& error);
// Writes all of count bytes. Returns the number written; on an error returns
// what was written so far and sets error (0 otherwise). A write that makes no
// progress without an error sets error to ENOSPC.
size_t WriteFully(int fd, const void* buffer, size_t count, int& error);
// Sets the permission bits (0777) of the open file.
int SetPermissions(int fd, uint32_t permissions);
// Sends what was written to the disk.
int FlushFile(int fd);
int CloseFile(int fd);
// Puts the file from in the place of the file to, in one step.
int ReplaceFile(const char* from, const char* to);
// Removes name if it can; a failure is not reported.
void RemoveFile(const char* name);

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

// ---- failures --------------------------------------------------------------

// What a failed operation reports: the error number, and the reason that
// follows the file's name on the report's second line.
struct FileError {
  int Number;
  const char* Reason;
};
// The number and the system's words for an error value of the above.
FileError SystemRefusal(int error);

// What a failed save leaves to tidy up before the report: a descriptor to
// close and the file it was writing, to remove.
struct Unfinished {
  int Fd = -1;
  const char* Name = nullptr;
};

// Ends the run with the report from place and the line "name: reason".
[[noreturn]] void FileFailed(ErrorPlace place, const char* name, FileError error,
                             Unfinished unfinished = {});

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
