#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/desktop/window_display.h"
#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/sdl_x11.h"

SdlWindowState SdlWindow;

volatile std::sig_atomic_t TerminalInterrupt = 0;

namespace {

void InterruptFromTerminal(int) { TerminalInterrupt = 1; }

[[noreturn]] void CannotOpen(const char* reason) {
  ReportProgramProblem((std::string("cannot open a window: ") + reason).c_str());
  ShowFailureBox(1);
  SDL_Quit();
  std::exit(1);
}

// A key read with an empty queue, and a wait for input, wake this often to
// see the terminal's Ctrl+C: a signal does not end SDL's wait.
constexpr int TerminalWait = 100;

void WaitForInput() { WaitForEvents(TerminalWait); }

// The picture is drawn 1:1 from a texture of its size in the window: the
// window part has scaled it, so SDL's own stretching never decides which
// picture pixel a window pixel shows.
bool TextureFits(int width, int height) {
  if (SdlWindow.Texture != nullptr && SdlWindow.TextureWidth == width &&
      SdlWindow.TextureHeight == height)
    return true;
  if (SdlWindow.Texture != nullptr) SDL_DestroyTexture(SdlWindow.Texture);
  SdlWindow.Texture = SDL_CreateTexture(SdlWindow.Renderer, SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, width, height);
  SdlWindow.TextureWidth = width;
  SdlWindow.TextureHeight = height;
  return SdlWindow.Texture != nullptr;
}

// Whether the renderer draws through OpenGL rasterised on the processor
// (no graphics card, e.g. a virtual X server). SDL's own software renderer
// puts the picture on the window far more cheaply than that.
bool RasterisedOnProcessor(const SDL_RendererInfo& info) {
  if (std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (getString == nullptr) return false;
  const unsigned char* name = getString(0x1F01);   // GL_RENDERER
  if (name == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(name);
  return std::strstr(text, "llvmpipe") != nullptr || std::strstr(text, "softpipe") != nullptr ||
         std::strstr(text, "Software Rasterizer") != nullptr;
}

// Whether the machine has a graphics device that OpenGL could draw with. Without
// one, SDL would spend some 80 ms loading OpenGL only for RasterisedOnProcessor
// to throw it away. A renderer the player names in SDL_RENDER_DRIVER is honoured.
bool NoGraphicsDevice() {
  if (std::getenv("SDL_RENDER_DRIVER") != nullptr) return false;
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidia0", error)) return false;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().starts_with("renderD")) return false;
  }
  return true;
}

}  // namespace

void OpenGameWindow() {
  // Ctrl+C from the terminal is the console's break key, not a quit request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Events are taken when the program reads the mouse, so the click that
  // brings the window focus can be taken in the same moment as the focus
  // itself; SDL would drop it as a mere focus click. Every press counts.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  NameWindowClass();
  // Only a driver that shows the window, unless the caller chose one.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  const bool ownChoice = asked == nullptr || *asked == '\0';
  const char* display = std::getenv("DISPLAY");
  const char* waylandDisplay = std::getenv("WAYLAND_DISPLAY");
  if (ownChoice) {
    const std::string drivers = WindowVideoDrivers(display, waylandDisplay);
    if (drivers.empty()) CannotOpen(NoDisplayReason(display, waylandDisplay).c_str());
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    CannotOpen(ownChoice ? NoDisplayReason(display, waylandDisplay).c_str() : SDL_GetError());
  }
  struct sigaction action = {};
  action.sa_handler = InterruptFromTerminal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);

  // Hidden until the renderer is settled: trying OpenGL may recreate the window.
  SdlWindow.Window = SDL_CreateWindow("Drophaven", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   WindowStartWidth, WindowStartHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (SdlWindow.Window == nullptr) CannotOpen(SDL_GetError());
  SetGameWindowIcon(SdlWindow.Window);
  SDL_SetWindowMinimumSize(SdlWindow.Window, ScreenWidth, ScreenHeight);
  if (!NoGraphicsDevice()) {
    SdlWindow.Renderer = SDL_CreateRenderer(SdlWindow.Window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  SDL_RendererInfo info = {};
  if (SdlWindow.Renderer != nullptr && SDL_GetRendererInfo(SdlWindow.Renderer, &info) == 0 &&
      RasterisedOnProcessor(info)) {
    SDL_DestroyRenderer(SdlWindow.Renderer);
    SdlWindow.Renderer = nullptr;
  }
  if (SdlWindow.Renderer == nullptr) {
    // Straight into the window's own framebuffer, not through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SdlWindow.Renderer = SDL_CreateRenderer(SdlWindow.Window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (SdlWindow.Renderer == nullptr || SDL_GetRendererInfo(SdlWindow.Renderer, &info) != 0) {
    CannotOpen(SDL_GetError());
  }
  // The software renderer has no display refresh of its own: frames are paced here.
  SdlWindow.Vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  WatchX11Window(SdlWindow.Window);

  UseSdlWindowAsBackend();
  SdlWindow.LastSlot = SDL_GetPerformanceCounter();
  SDL_StartTextInput();
  SDL_ShowWindow(SdlWindow.Window);
  MeasureWindow();
  ShowDisplay();
}

void UseSdlWindowAsBackend() {
  // A failing end shows its report in a message box when no terminal does.
  UseWindowAsBackend(
      WindowSystem{PumpEvents, WaitForInput, WaitForFrameSlot, ShowDisplay, ShowFailureBox, ShowTitle});
}

// SDL's idea of the drawable can be larger than the window the X server
// really gave (a full screen asked for without a window manager to grant
// it): the picture fits the smaller of the two, so it always shows whole.
void MeasureWindow() {
  int width = 0, height = 0, realWidth = 0, realHeight = 0;
  if (SdlWindow.Renderer != nullptr) SDL_GetRendererOutputSize(SdlWindow.Renderer, &width, &height);
  int windowWidth = 0, windowHeight = 0;
  if (SdlWindow.Window != nullptr && X11RealWindowSize(realWidth, realHeight)) {
    SDL_GetWindowSize(SdlWindow.Window, &windowWidth, &windowHeight);
    if (windowWidth > 0 && windowHeight > 0) {
      // The real size in the drawable's pixels.
      width = std::min(width, int(int64_t(realWidth) * width / windowWidth));
      height = std::min(height, int(int64_t(realHeight) * height / windowHeight));
    }
  }
  WindowResized(width, height);
}

void WaitForFrameSlot() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  // With vertical sync the present itself waits for the refresh; the shorter
  // slot only guards against a driver that claims it and does not wait.
  const uint64_t slot = SdlWindow.Vsync ? frequency / 60 - frequency / 500 : frequency / 60;
  const uint64_t due = SdlWindow.LastSlot + slot;
  uint64_t now = SDL_GetPerformanceCounter();
  if (now < due) {
    const auto wait = std::chrono::nanoseconds((due - now) * 1000000000ull / frequency);
    std::this_thread::sleep_for(wait);
    now = SDL_GetPerformanceCounter();
  }
  SdlWindow.LastSlot = now;
}

void ShowDisplay() {
  if (SdlWindow.Renderer == nullptr) return;
  MeasureWindow();
  const PictureRect rect = MachineWindow.Picture;
  SDL_SetRenderDrawColor(SdlWindow.Renderer, 0, 0, 0, 255);
  SDL_RenderClear(SdlWindow.Renderer);
  void* pixels = nullptr;
  int pitch = 0;
  if (rect.Width > 0 && rect.Height > 0 && TextureFits(rect.Width, rect.Height) &&
      SDL_LockTexture(SdlWindow.Texture, nullptr, &pixels, &pitch) == 0) {
    WindowPixels(static_cast<uint32_t*>(pixels), pitch / 4, PixelOrder::Argb);
    SDL_UnlockTexture(SdlWindow.Texture);
    const SDL_Rect target = {rect.X, rect.Y, rect.Width, rect.Height};
    SDL_RenderCopy(SdlWindow.Renderer, SdlWindow.Texture, nullptr, &target);
  }
  SDL_RenderPresent(SdlWindow.Renderer);
}

// With a window manager, SDL's full screen on the current monitor. Without
// one nobody would grant that request, so the window itself loses its border
// and covers the monitor, and comes back to where it was.
void ToggleFullScreen() {
  if (SdlWindow.Window == nullptr) return;
  WindowRedrawNeeded();
  if (X11WindowManagerPresent()) {
    const bool full = SDL_GetWindowFlags(SdlWindow.Window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(SdlWindow.Window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    return;
  }
  if (SdlWindow.CoveringMonitor) {
    SDL_SetWindowBordered(SdlWindow.Window, SDL_TRUE);
    SDL_SetWindowSize(SdlWindow.Window, SdlWindow.Windowed.w, SdlWindow.Windowed.h);
    SDL_SetWindowPosition(SdlWindow.Window, SdlWindow.Windowed.x, SdlWindow.Windowed.y);
    SdlWindow.CoveringMonitor = false;
    return;
  }
  SDL_Rect monitor;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(SdlWindow.Window), &monitor) != 0) return;
  SDL_GetWindowPosition(SdlWindow.Window, &SdlWindow.Windowed.x, &SdlWindow.Windowed.y);
  SDL_GetWindowSize(SdlWindow.Window, &SdlWindow.Windowed.w, &SdlWindow.Windowed.h);
  SDL_SetWindowBordered(SdlWindow.Window, SDL_FALSE);
  SDL_SetWindowPosition(SdlWindow.Window, monitor.x, monitor.y);
  SDL_SetWindowSize(SdlWindow.Window, monitor.w, monitor.h);
  SdlWindow.CoveringMonitor = true;
}

void ShowTitle(const StatusWords& words) {
  if (SdlWindow.Window != nullptr) SDL_SetWindowTitle(SdlWindow.Window, words.Title);
}

void UpdateSystemCursor() {
  if (SdlWindow.Window == nullptr) return;
  const bool hide = WindowHidesPointer();
  if (hide == SdlWindow.CursorHidden) return;
  SdlWindow.CursorHidden = hide;
  SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
}
