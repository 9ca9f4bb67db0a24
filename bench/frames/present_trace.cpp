// A library preloaded into the windowed game by window_figures.sh, so the game
// itself needs no tracing: it records every picture the game presents, with
// the wall-clock time, as one line in the file named by
// DROPHAVEN_PRESENT_LOG:
//   present SECONDS.NANOSECONDS lit|dark RENDERER
// "lit" when the last texture the game filled before the present holds any
// pixel that is not black (the intro picture; the blank text screen and the
// black screen after the mode switch are dark). Nothing else is changed: each
// call goes straight on to SDL's own function.
#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using LockFunction = int (*)(SDL_Texture*, const SDL_Rect*, void**, int*);
using UnlockFunction = void (*)(SDL_Texture*);
using PresentFunction = void (*)(SDL_Renderer*);

template <typename F>
F Next(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

void* LockedPixels = nullptr;
int LockedPitch = 0;
bool LastLit = false;
int LogFile = -2;   // -2: not opened yet, -1: no log

int Log() {
  if (LogFile == -2) {
    const char* path = std::getenv("DROPHAVEN_PRESENT_LOG");
    LogFile = path == nullptr ? -1 : open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
  }
  return LogFile;
}

// Whether any pixel of the filled texture is not black (ARGB, alpha ignored).
bool AnyLight(SDL_Texture* texture) {
  int width = 0, height = 0;
  if (LockedPixels == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0)
    return false;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(LockedPixels) +
                                                        static_cast<ptrdiff_t>(y) * LockedPitch);
    for (int x = 0; x < width; ++x)
      if ((row[x] & 0x00FFFFFFu) != 0) return true;
  }
  return false;
}

}  // namespace

extern "C" int SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels,
                               int* pitch) {
  static const LockFunction real = Next<LockFunction>("SDL_LockTexture");
  const int result = real(texture, rect, pixels, pitch);
  LockedPixels = result == 0 && rect == nullptr ? *pixels : nullptr;
  LockedPitch = result == 0 ? *pitch : 0;
  return result;
}

extern "C" void SDL_UnlockTexture(SDL_Texture* texture) {
  static const UnlockFunction real = Next<UnlockFunction>("SDL_UnlockTexture");
  LastLit = AnyLight(texture);
  LockedPixels = nullptr;
  real(texture);
}

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static const PresentFunction real = Next<PresentFunction>("SDL_RenderPresent");
  real(renderer);
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0) info.name = "unknown";
  if (Log() < 0) return;
  char line[160];
  const int length = std::snprintf(line, sizeof line, "present %lld.%09ld %s %s\n",
                                   static_cast<long long>(now.tv_sec), now.tv_nsec,
                                   LastLit ? "lit" : "dark", info.name);
  if (length > 0) (void)!write(LogFile, line, static_cast<size_t>(length));
}
