// A file the program writes as it goes, beside the game's own data: the
// session record. It is a file of its own, never written through a link or
// into anything but a plain file: at a free name it is made there at once
// (and grows as it is written, so it can be watched, and what a killed run
// wrote stays); over an old file it is written under a name of its own
// beside it and put in its place only when whole. Every write and the end
// are checked, and the first failure is told at the end.
#pragma once

#include <cstddef>

// StartOutputFile's answer when something other than a plain file (a
// folder, a pipe, a device, or a link to one) stands at the name.
inline constexpr int NotAPlainFile = -1;

// Starts the file at path (UTF-8). 0, NotAPlainFile, or the system's error
// value when the file cannot be made.
int StartOutputFile(const char* path);
// Appends to it; after a failure the rest is dropped.
void WriteOutputFile(const void* bytes, size_t count);
// Sends it to the disk, closes it and puts it in place: 0, or the error
// value of the first failure since the start. A file that could not be
// written whole is removed, and an old file at its name stays as it was.
int FinishOutputFile();
// The words for an error value of the above.
const char* OutputFileReason(int error);

// Whether both names stand for one existing file (links followed).
bool NamesSameFile(const char* a, const char* b);
