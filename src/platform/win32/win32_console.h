// The console around the Windows program: the lines it writes reach the
// console it was started from, if any; a failure that nobody would otherwise
// see is shown in a message box; the console's Ctrl+C is the break key.
#pragma once

// Attaches standard output and standard error to the parent's console when
// the program was started from one and they do not already go somewhere
// (a file, a pipe). Installs the console's Ctrl+C and Ctrl+Break handler.
void AttachToConsole();
// Shows the failure box (platform/desktop/failure_report.h) when the end with
// this exit code is a failure nobody would otherwise see: its lines go to no
// console and no file. DROPHAVEN_NO_MESSAGE_BOX switches it off. Returns once
// the box is closed.
void ShowFailureBox(int exitCode);
// A problem of the program itself (not the game): a line on standard error,
// kept for the failure box.
void ReportProgramProblem(const char* text);
