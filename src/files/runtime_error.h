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
// Any other refusal by the system; the second line of the report names it.
inline constexpr int ErrSystemOther = 150;
inline constexpr int ErrNoPages = 203;

// Source file numbers: the first group of the report's location. The second
// group is the line. Numbers never change once given out, so a report from a
// player points at the same place in every build of the same source.
// The data files name each operation's place explicitly (the line it stood
// on when the place was given out), so moving their code moves no report.
inline constexpr uint16_t SourcePictureFile = 0x0001;   // files/picture_file.cpp
inline constexpr uint16_t SourcePaletteFile = 0x0002;   // files/palette_file.cpp
inline constexpr uint16_t SourceSettingsFile = 0x0003;  // files/settings_file.cpp
inline constexpr uint16_t SourceHelpFile = 0x0004;      // files/help_file.cpp
// 0x0010 and up: the screens (start-up, help viewer, ...); add them here.
inline constexpr uint16_t SourceStartUp = 0x0010;       // screens: page allocation

// The place an operation reports from: its source file and its line.
struct ErrorPlace {
  uint16_t File;
  uint16_t Line;
};

// Ends the program with the report. sourceFile and sourceLine name the failing
// operation's place; detail, when given, is a second line naming the file and
// the system's reason, so the player can act on it. No shutdown, nothing saved.
[[noreturn]] void RuntimeError(int number, uint16_t sourceFile, uint16_t sourceLine,
                               const char* detail = nullptr);
// The error number for a system errno value.
int ErrorNumberFor(int systemError);

// A caller defines `constexpr uint16_t ThisSourceFile = Source...;` once and
// reports with RUNTIME_ERROR(number, detail).
#define RUNTIME_ERROR(number, detail) \
  RuntimeError((number), ThisSourceFile, static_cast<uint16_t>(__LINE__), (detail))
