// The state behind the window and the few steps the platform calls are made
// of. Only this backend's own files include it.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/sdl/console_cells.h"
#include "platform/sdl/key_fifo.h"
#include "platform/sdl/pointer_state.h"

struct WindowState {
  SDL_Window* window;
  SDL_Renderer* renderer;
  SDL_Texture* pictureTexture;   // 320 x 200
  SDL_Texture* textTexture;      // 640 x 400
  bool vsync;                    // the renderer waits for the display itself

  // The imaginary display.
  bool graphicsMode;
  uint8_t screen[PictureWidth * PictureHeight];
  uint8_t registers[768];        // 6-bit red, green, blue
  ConsoleCells text;

  // What the window shows, to tell whether anything changed since.
  bool shownValid, shownGraphics, redrawNeeded;
  uint8_t shownScreen[PictureWidth * PictureHeight];
  uint8_t shownRegisters[768];
  ConsoleCells shownText;
  uint64_t lastSlot;             // performance counter at the last frame slot

  // Input.
  PointerState pointer;
  KeyFifo keys;
  bool pointerInWindow, cursorHidden;
  int windowX, windowY;          // the real pointer, window coordinates
  bool closePending, breakPending;
  void (*closeHandler)();

  // Frames shown so far and at the last reading / key test: a poll that
  // follows another one with no frame in between may wait for input.
  uint32_t frames, framesAtReading, framesAtKeyTest;
};

extern WindowState Window;

// Opens the window; on failure writes one line to standard error and ends
// the process with exit code 1.
void OpenGameWindow();
// Whether the window would show something else than it does.
bool DisplayChanged();
// Waits for the next frame slot: at most one picture per display refresh.
void WaitForFrameSlot();
// Draws the current display into the window.
void ShowDisplay();
// A poll found a change that no frame brought: show it.
void ShowChanges();
void ToggleFullScreen();
// Hides the system cursor while it is over the picture in graphics mode.
void UpdateSystemCursor();

// Takes every pending event (and the terminal's interrupt).
void PumpEvents();
// Waits for one event up to the given time, then takes the rest.
void WaitForEvents(int milliseconds);
// The start of a mouse reading, key test or key read: takes the events, runs
// the close handler when the window was closed, shows pending changes.
void BeginPoll();
// Ends the process the way the break key does when one is pending.
void CheckBreak();
