// Where the game's window can be shown: only on a display a player can see.
// SDL would otherwise fall through to drivers that show nothing and play on
// unseen for ever. The caller passes the values of DISPLAY and
// WAYLAND_DISPLAY (null or empty when not set).
#pragma once

#include <string>

// SDL's video drivers that may show the window, in SDL's own order of
// preference, as a list for SDL_VIDEODRIVER: "x11" when DISPLAY names a
// display, "wayland" when WAYLAND_DISPLAY does. Empty when neither does.
std::string WindowVideoDrivers(const char* display, const char* waylandDisplay);

// Why no window could be opened, for "cannot open a window: ...": no display
// named at all, or none of those named answering.
std::string NoDisplayReason(const char* display, const char* waylandDisplay);
