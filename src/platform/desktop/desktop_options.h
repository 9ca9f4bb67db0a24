// The window program's command line. The game itself takes no arguments;
// these few options belong to the program around it.
#pragma once

#include <string>

struct DesktopOptions {
  bool ShowHelp;
  bool ShowVersion;
  // Where the session is written down as a script; absolute (a relative name
  // is taken from the directory the program started in, which the program
  // leaves for its game directory), or empty.
  std::string RecordPath;
};

// The options of this run, as main read them.
extern DesktopOptions ProgramOptions;

// Reads argv[1..]: --record FILE (or --record=FILE), --version (-v), --help (-h).
// False, with a one-line reason in error, for anything else.
bool ParseDesktopOptions(int argc, const char* const* argv, DesktopOptions& options,
                         std::string& error);

// What --help prints.
std::string DesktopUsage();
// What --version prints: the program's name and the project's version.
std::string DesktopVersionLine();
