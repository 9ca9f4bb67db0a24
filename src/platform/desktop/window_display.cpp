/*
 * Turns the values of DISPLAY and WAYLAND_DISPLAY into a driver list and into the reason shown
 * when no window opens, treating an empty value like an unset one.
 */
#include "platform/desktop/window_display.h"

namespace {

bool Named(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

std::string WindowVideoDrivers(const char* display, const char* waylandDisplay) {
  std::string drivers;
  if (Named(display)) drivers = "x11";
  // With both named the list is "x11,wayland"; the comma appears only after an earlier entry.
  if (Named(waylandDisplay)) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

std::string NoDisplayReason(const char* display, const char* waylandDisplay) {
  if (!Named(display) && !Named(waylandDisplay)) {
    return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
  }
  std::string named;
  if (Named(waylandDisplay)) named = std::string("WAYLAND_DISPLAY=") + waylandDisplay;
  if (Named(display)) named += (named.empty() ? "DISPLAY=" : " or DISPLAY=") + std::string(display);
  return "no display server answers at " + named;
}
