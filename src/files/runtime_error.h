// The run-time I/O check: an operation the program does not test itself
// ends the run with "Runtime error NNN at XXXX:YYYY." and NNN as exit code.
#pragma once

#include <cstdint>

// Error numbers.
inline constexpr int ErrFileNotFound = 2;
inline constexpr int ErrPathNotFound = 3;
inline constexpr int ErrTooManyOpenFiles = 4;
inline constexpr int ErrAccessDenied = 5;
inline constexpr int ErrShortRead = 100;
inline constexpr int ErrShortWrite = 101;
inline constexpr int ErrFileNotOpen = 103;
inline constexpr int ErrNoPages = 203;

// Ends the program with the report. site names the failing operation's place
// (source file number, line); detail, when given, is a second line naming the
// file and the system's reason.
[[noreturn]] void RuntimeError(int number, uint16_t sourceFile, uint16_t sourceLine,
                               const char* detail = nullptr);
// The error number for a system errno value.
int ErrorNumberFor(int systemError);
