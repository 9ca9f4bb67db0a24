// The window as a desktop program: its class name and icon, and the message
// box that shows a failure to a player without a terminal.
#pragma once

#include <SDL.h>

// Names the window's class "drophaven", as the desktop entry expects; before
// SDL starts.
void NameWindowClass();
// The game's own piece as the window's icon.
void SetGameWindowIcon(SDL_Window* window);

// A problem of the program itself (not the game): a line on standard error,
// kept for the failure box.
void ReportProgramProblem(const char* text);
// Shows the kept lines in a message box when the end with this exit code
// is a failure nobody would otherwise see (see FailureBoxWanted); returns
// when the player has closed it. DROPHAVEN_NO_MESSAGE_BOX switches it off.
void ShowFailureBox(int exitCode);
