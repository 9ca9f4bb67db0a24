// What SDL does not tell about its window on an X display: whether a window
// manager runs, the window's real size, and whether another program
// destroyed it. Elsewhere (Wayland, no X) these answer "no window manager
// needed", "no size known" and "not gone".
#pragma once

#include <SDL.h>

// Starts watching the window: X errors about it no longer end the process.
void WatchX11Window(SDL_Window* window);
bool X11WindowManagerPresent();
// The size the X server gives the window, when known.
bool X11RealWindowSize(int& width, int& height);
// Whether the window was destroyed from outside (not closed).
bool X11WindowGone();
// An SDL_SYSWMEVENT: the X events that tell the size and the end.
void X11TakeEvent(const SDL_Event& event);
