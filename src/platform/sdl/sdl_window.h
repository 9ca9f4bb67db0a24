// The window around the machine: what it holds and the few steps the
// backend is made of. Only this backend's own files include it.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/machine/machine.h"
#include "platform/machine/letterbox.h"

struct SdlWindowState {
  SDL_Window* Window;
  SDL_Renderer* Renderer;
  SDL_Texture* PictureTexture;   // ScreenWidth x ScreenHeight
  SDL_Texture* TextTexture;      // TextPixelWidth x TextPixelHeight
  bool Vsync;                    // the renderer waits for the display itself
  bool RedrawNeeded;             // the window lost what it showed
  bool CoveringMonitor;          // full screen made by hand, and the place before
  SDL_Rect Windowed;
  uint64_t LastSlot;             // performance counter at the last frame slot

  // The real pointer, in window coordinates, and the buttons whose press
  // landed on the picture (a press in the bars around it is ignored).
  bool PointerInWindow, CursorHidden;
  int PointerX, PointerY;
  uint16_t Buttons;

  // Frames shown and input events handed over: when to wait (WaitAtPoll).
  PollCounters Poll;
};

extern SdlWindowState SdlWindow;
// Set by the terminal's Ctrl+C; handed to the machine as the break key.
extern volatile std::sig_atomic_t TerminalInterrupt;

// Makes the window the machine's backend (OpenGameWindow does it).
void UseWindowAsBackend();
// Opens the window and makes it the machine's backend; on failure writes
// one line to standard error and ends the process with exit code 1.
void OpenGameWindow();
// Where the picture stands in the window's real drawable.
PictureRect CurrentPictureRect();
// Waits for the next frame slot: at most one picture per display refresh.
void WaitForFrameSlot();
// Draws the machine's display into the window.
void ShowDisplay();
// Shows the display when it changed since it was last shown.
void ShowChanges();
void ToggleFullScreen();
// Hides the system pointer while it is over the picture in graphics mode.
void UpdateSystemCursor();

// Takes every pending event, handing input to the machine.
void PumpEvents();
// Waits up to the given time for one event, then takes the rest.
void WaitForEvents(int milliseconds);
