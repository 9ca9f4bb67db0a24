// Small POSIX helpers shared by the loaders. Internal to the files module.
#pragma once

#include <cstddef>
#include <cstdint>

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

// Writes all of count bytes. Returns the number written; on an error returns
// what was written so far and sets error (0 otherwise). A write that makes no
// progress without an error sets error to ENOSPC.
size_t WriteFully(int fd, const void* buffer, size_t count, int& error);

// The system's words for an error value of the above.
const char* ReasonFor(int error);

// "name: reason" in a static buffer, for the second line of the report.
const char* FileProblem(const char* name, const char* reason);
