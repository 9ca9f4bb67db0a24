// The window around the machine on Windows: what it holds and the few steps
// the machine's window part (platform/machine/window.h) asks of it. Only this
// backend's own files include it.
#pragma once

#include <windows.h>

#include <csignal>
#include <cstdint>

#include "platform/machine/window.h"

struct Win32WindowState {
  HWND Window;
  bool FullScreen;               // borderless over the monitor, and the place before
  WINDOWPLACEMENT Windowed;
  LONG_PTR WindowedStyle;

  // Frame pacing: the performance counter at the last frame slot.
  int64_t CounterFrequency, LastSlot, SlotLength;
  HANDLE SlotTimer;
  // Set by the console's Ctrl+C (another thread): wakes any wait.
  HANDLE WakeEvent;
  volatile LONG ConsoleBreak;
  // A wheel's turn not yet a whole notch (a fine wheel reports less).
  int WheelTurn;
};

extern Win32WindowState Win32Window;

// Makes the window the machine's backend (OpenGameWindow does it).
void UseWin32WindowAsBackend();
// Opens the window and makes it the machine's backend; on failure reports
// one line and ends the process with exit code 1.
void OpenGameWindow();
// Waits for the next frame slot: at most one picture per display refresh.
void WaitForFrameSlot();
// Draws the window part's picture into the window, or into a paint context.
void ShowDisplay();
void DrawDisplay(HDC dc);
void ToggleFullScreen();
// What the program last told the player, in the window's title.
void ShowTitle(const StatusWords& words);

// Takes every waiting message, passing input to the window part.
void PumpMessages();
// Waits until a message arrives or the console's break key is pressed, then
// takes them all.
void WaitForMessages();
// The window procedure.
LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
