// The console around the Windows program: the lines it writes reach the
// console it was started from, if any; a failure that nobody would otherwise
// see is shown in a message box; the console's Ctrl+C is the break key.
#pragma once

// Attaches standard output and standard error to the parent's console when
// the program was started from one and they do not already go somewhere
// (a file, a pipe). Installs the console's Ctrl+C and Ctrl+Break handler.
void AttachToConsole();
// Whether the program's lines are seen: standard output goes to a console,
// a file or a pipe.
bool ConsoleLinesSeen();
// Shows the last console lines in a message box when the end with this exit
// code is a failure nobody would otherwise see: not 0 (the sign-off), not 255
// (the break key, the player's own doing), not when the lines are seen, and
// not when DROPHAVEN_NO_MESSAGE_BOX is set. Returns once the box is closed.
void ShowFailureBox(int exitCode);
// A problem of the program itself (not the game), before the game starts: a
// line on standard error, and in a box when that is not seen.
void ReportProgramProblem(const char* text);
