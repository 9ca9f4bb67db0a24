#include "platform/sdl/sdl_window.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/sdl/picture_convert.h"

WindowState Window;

volatile std::sig_atomic_t TerminalInterrupt = 0;

namespace {

constexpr int DefaultWidth = 960, DefaultHeight = 720;

void InterruptFromTerminal(int) { TerminalInterrupt = 1; }

[[noreturn]] void CannotOpen(const char* reason) {
  std::fprintf(stderr, "drophaven: cannot open a window: %s\n", reason);
  std::fflush(stderr);
  SDL_Quit();
  std::exit(1);
}

SDL_Texture* MakeTexture(int width, int height) {
  SDL_Texture* texture = SDL_CreateTexture(Window.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture == nullptr) CannotOpen(SDL_GetError());
  return texture;
}

// Whether the renderer draws through OpenGL rasterised on the processor
// (no graphics card, e.g. a virtual X server). SDL's own software renderer
// scales the small picture far more cheaply than that.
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

bool SameText(const ConsoleCells& a, const ConsoleCells& b) {
  return std::memcmp(a.characters, b.characters, sizeof a.characters) == 0 &&
         std::memcmp(a.attributes, b.attributes, sizeof a.attributes) == 0;
}

}  // namespace

void OpenGameWindow() {
  // Ctrl+C from the terminal is the console's break key, not a quit request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) CannotOpen(SDL_GetError());
  struct sigaction action = {};
  action.sa_handler = InterruptFromTerminal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);

  // Hidden until the renderer is settled: trying OpenGL may recreate the window.
  Window.window = SDL_CreateWindow("Drophaven", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   DefaultWidth, DefaultHeight,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (Window.window == nullptr) CannotOpen(SDL_GetError());
  SDL_SetWindowMinimumSize(Window.window, PictureWidth, PictureHeight);
  if (!NoGraphicsDevice()) {
    Window.renderer = SDL_CreateRenderer(Window.window, -1,
                                         SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  SDL_RendererInfo info = {};
  if (Window.renderer != nullptr && SDL_GetRendererInfo(Window.renderer, &info) == 0 &&
      RasterisedOnProcessor(info)) {
    SDL_DestroyRenderer(Window.renderer);
    Window.renderer = nullptr;
  }
  if (Window.renderer == nullptr) {
    // Straight into the window's own framebuffer, not through OpenGL again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Window.renderer = SDL_CreateRenderer(Window.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (Window.renderer == nullptr || SDL_GetRendererInfo(Window.renderer, &info) != 0) {
    CannotOpen(SDL_GetError());
  }
  // The software renderer has no display refresh of its own: frames are paced here.
  Window.vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  Window.pictureTexture = MakeTexture(PictureWidth, PictureHeight);
  Window.textTexture = MakeTexture(TextPixelWidth, TextPixelHeight);

  CellsReset(Window.text);
  PointerReset(Window.pointer);
  Window.framesAtReading = Window.framesAtKeyTest = ~0u;
  Window.lastSlot = SDL_GetPerformanceCounter();
  SDL_StartTextInput();
  SDL_ShowWindow(Window.window);
  ShowDisplay();
}

bool DisplayChanged() {
  if (!Window.shownValid || Window.redrawNeeded || Window.shownGraphics != Window.graphicsMode) {
    return true;
  }
  if (!Window.graphicsMode) return !SameText(Window.text, Window.shownText);
  return std::memcmp(Window.screen, Window.shownScreen, sizeof Window.screen) != 0 ||
         std::memcmp(Window.registers, Window.shownRegisters, sizeof Window.registers) != 0;
}

void WaitForFrameSlot() {
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  // With vertical sync the present itself waits for the refresh; the shorter
  // slot only guards against a driver that claims it and does not wait.
  const uint64_t slot = Window.vsync ? frequency / 60 - frequency / 500 : frequency / 60;
  const uint64_t due = Window.lastSlot + slot;
  uint64_t now = SDL_GetPerformanceCounter();
  if (now < due) {
    const auto wait = std::chrono::nanoseconds((due - now) * 1000000000ull / frequency);
    std::this_thread::sleep_for(wait);
    now = SDL_GetPerformanceCounter();
  }
  Window.lastSlot = now;
}

void ShowDisplay() {
  if (Window.renderer == nullptr) return;
  SDL_Texture* texture = Window.graphicsMode ? Window.pictureTexture : Window.textTexture;
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
    if (Window.graphicsMode) {
      ConvertIndexedPage(Window.screen, Window.registers, static_cast<uint32_t*>(pixels),
                         pitch / 4);
    } else {
      CellsRender(Window.text, static_cast<uint32_t*>(pixels), pitch / 4);
    }
    SDL_UnlockTexture(texture);
  }
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(Window.renderer, &width, &height);
  const PictureRect rect = LetterboxRect(width, height);
  const SDL_Rect target = {rect.x, rect.y, rect.width, rect.height};
  SDL_SetRenderDrawColor(Window.renderer, 0, 0, 0, 255);
  SDL_RenderClear(Window.renderer);
  SDL_RenderCopy(Window.renderer, texture, nullptr, &target);
  SDL_RenderPresent(Window.renderer);

  Window.shownValid = true;
  Window.redrawNeeded = false;
  Window.shownGraphics = Window.graphicsMode;
  if (Window.graphicsMode) {
    std::memcpy(Window.shownScreen, Window.screen, sizeof Window.screen);
    std::memcpy(Window.shownRegisters, Window.registers, sizeof Window.registers);
  } else {
    Window.shownText = Window.text;
  }
}

void ShowChanges() {
  if (Window.renderer == nullptr || !DisplayChanged()) return;
  WaitForFrameSlot();
  ShowDisplay();
}

void ToggleFullScreen() {
  if (Window.window == nullptr) return;
  const bool full = SDL_GetWindowFlags(Window.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(Window.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  Window.redrawNeeded = true;
}

void UpdateSystemCursor() {
  if (Window.window == nullptr) return;
  bool overPicture = false;
  if (Window.graphicsMode && Window.pointerInWindow) {
    int width = 0, height = 0, x = 0, y = 0;
    SDL_GetWindowSize(Window.window, &width, &height);
    overPicture = WindowToPicture(LetterboxRect(width, height), Window.windowX, Window.windowY,
                                  x, y);
  }
  if (overPicture == Window.cursorHidden) return;
  Window.cursorHidden = overPicture;
  SDL_ShowCursor(overPicture ? SDL_DISABLE : SDL_ENABLE);
}
