// The window program's own start, before the window opens: the command line
// and the game directory.
#pragma once

#include <string>

// Reads the options into ProgramOptions, answers --help and --version on
// standard output, and makes the game directory the current directory.
// Returns -1 when the game is to be played, otherwise the exit code to end
// with: 0 after --help or --version, 2 for a command line it cannot read and
// 1 when no game directory can be had; for those two, problem holds a
// sentence for the player.
int StartDesktopProgram(int argc, const char* const* argv, std::string& problem);

// What a window program brings to the start it shares with the others.
struct DesktopWindowProgram {
  void (*OpenWindow)();
  // A problem of the program's own (not a console line): shown as it is.
  void (*ReportProblem)(const char* text);
  // The failure box, for a failure nobody would otherwise see.
  void (*ShowFailureBox)(int exitCode);
  // The game: it ends the process itself.
  void (*Game)();
};

// A window program's whole main: StartDesktopProgram, the session record
// (--record) from the game directory's "data.dph", the window, the game.
[[noreturn]] void RunDesktopProgram(int argc, const char* const* argv,
                                    const DesktopWindowProgram& program);
