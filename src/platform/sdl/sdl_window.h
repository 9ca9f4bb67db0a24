// The window around the machine on SDL: what it holds and the few steps the
// machine's window part (platform/machine/window.h) asks of it. Only this
// backend's own files include it.
#pragma once

#include <SDL.h>

#include <csignal>
#include <cstdint>

#include "platform/machine/window.h"

struct SdlWindowState {
  SDL_Window* Window;
  SDL_Renderer* Renderer;
  SDL_Texture* Texture;          // the scaled picture, at its size in the window
  int TextureWidth, TextureHeight;
  bool Vsync;                    // the renderer waits for the display itself
  bool CoveringMonitor;          // full screen made by hand, and the place before
  SDL_Rect Windowed;
  uint64_t LastSlot;             // performance counter at the last frame slot
  bool CursorHidden;
};

extern SdlWindowState SdlWindow;
// Set by the terminal's Ctrl+C; passed on to the machine as the break key.
extern volatile std::sig_atomic_t TerminalInterrupt;

// Makes the window the machine's backend (OpenGameWindow does it).
void UseSdlWindowAsBackend();
// Opens the window and makes it the machine's backend; on failure writes
// one line to standard error and ends the process with exit code 1.
void OpenGameWindow();
// Tells the window part the size of the window's real drawable.
void MeasureWindow();
// Waits for the next frame slot: at most one picture per display refresh.
void WaitForFrameSlot();
// Draws the window part's picture into the window.
void ShowDisplay();
void ToggleFullScreen();
// What the program last told the player, in the window's title.
void ShowTitle(const StatusWords& words);
// Hides the system pointer while it is over the picture in graphics mode.
void UpdateSystemCursor();

// Takes every pending event, passing input to the window part.
void PumpEvents();
// Waits up to the given time for one event, then takes the rest.
void WaitForEvents(int milliseconds);
