// What the failure box says, and when it shows: the last console lines of
// the run (the machine keeps them), or a problem of the window program
// itself, for a player who started the game from a menu and has no terminal
// to read them in.
#pragma once

#include <string>

inline constexpr int BoxLineCount = 4;

// A problem of the program around the game (its game directory, its window):
// the box shows it in place of the console lines.
void KeepProgramProblem(const char* text);
void ForgetProgramProblem();

// Whether an end with this exit code is shown in a message box: a failure
// (not 0, and not 255, the break key, which is the player's own doing), no
// terminal to show it, and no switch (a non-empty value) saying otherwise.
bool FailureBoxWanted(int exitCode, bool fromTerminal, const char* switchedOff);
// The box's title names the failure by the first of the lines shown; its
// text holds those lines (the last BoxLineCount) and the exit code.
std::string FailureBoxTitle();
std::string FailureBoxText(int exitCode);
