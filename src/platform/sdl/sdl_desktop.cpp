#include "platform/sdl/sdl_desktop.h"

#include <cstdio>
#include <cstdlib>

#include "platform/desktop/desktop_places.h"
#include "platform/desktop/failure_report.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sdl/window_icon.h"

void NameWindowClass() {
  // SDL 2 takes the class from these, or else from the executable's name,
  // which a renamed or linked program would not keep.
  setenv("SDL_VIDEO_X11_WMCLASS", "drophaven", 1);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", "drophaven", 1);
}

void SetGameWindowIcon(SDL_Window* window) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(WindowIconPixels), WindowIconSize, WindowIconSize, 32,
      WindowIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;   // a window without an icon still plays
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void ReportProgramProblem(const char* text) {
  std::fprintf(stderr, "drophaven: %s\n", text);
  std::fflush(stderr);
  KeepProgramProblem(text);
}

void ShowFailureBox(int exitCode) {
  if (!FailureBoxWanted(exitCode, StartedFromTerminal(), std::getenv("DROPHAVEN_NO_MESSAGE_BOX"))) {
    return;
  }
  const std::string title = FailureBoxTitle(), text = FailureBoxText(exitCode);
  // A full-screen window would hide the box.
  if (SdlWindow.Window != nullptr &&
      (SdlWindow.CoveringMonitor ||
       (SDL_GetWindowFlags(SdlWindow.Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)) {
    ToggleFullScreen();
  }
  // Without a display there is nobody to show it to; the lines are on
  // standard output already.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), SdlWindow.Window);
}
