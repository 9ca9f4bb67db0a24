// The window around the machine on Windows: what it holds and the few steps
// the backend is made of. Only this backend's own files include it.
#pragma once

#include <windows.h>

#include <csignal>
#include <cstdint>

#include "platform/machine/letterbox.h"
#include "platform/machine/machine.h"

struct Win32WindowState {
  HWND Window;
  bool FullScreen;               // borderless over the monitor, and the place before
  WINDOWPLACEMENT Windowed;
  LONG_PTR WindowedStyle;
  bool RedrawNeeded;             // the window lost what it showed

  // The real pointer in client pixels, and the buttons whose press landed on
  // the picture (a press in the bars around it is ignored).
  bool PointerInWindow, PointerKnown;
  int PointerX, PointerY;
  uint16_t Buttons;

  // Frames shown and input events handed over: when to wait (WaitAtPoll).
  PollCounters Poll;

  // Frame pacing: the performance counter at the last frame slot.
  int64_t CounterFrequency, LastSlot, SlotLength;
  HANDLE SlotTimer;
  // Set by the console's Ctrl+C (another thread): wakes any wait.
  HANDLE WakeEvent;
  volatile LONG ConsoleBreak;
  bool CloseRequested;
};

extern Win32WindowState Win32Window;

// Makes the window the machine's backend (OpenGameWindow does it).
void UseWin32WindowAsBackend();
// Opens the window and makes it the machine's backend; on failure reports
// one line and ends the process with exit code 1.
void OpenGameWindow();
// Where the picture stands in the window's client area.
PictureRect CurrentPictureRect();
// Waits for the next frame slot: at most one picture per display refresh.
void WaitForFrameSlot();
// Draws the machine's display into the window, or into a paint context.
void ShowDisplay();
void DrawDisplay(HDC dc);
// Shows the display when it changed since it was last shown.
void ShowChanges();
void ToggleFullScreen();

// Takes every waiting message, handing input to the machine.
void PumpMessages();
// Waits until a message arrives or the console's break key is pressed (or the
// time is up; INFINITE waits as long as it takes), then takes them all.
void WaitForMessages(DWORD milliseconds);
// The window procedure.
LRESULT CALLBACK GameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
