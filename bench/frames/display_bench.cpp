// The display's own work per frame, shared by every backend that shows a
// window: the change test that lets an unchanged frame go unshown (the idle
// menu's case), the conversion of the 64000 indices through the 256 colour
// registers into 8-bit colour, and the window part's picture scaled to its
// size in a window (every frame that is shown).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "frame_setup.h"
#include "platform/machine/machine.h"
#include "platform/machine/window.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

// A screen worth converting: the menu's background with its buttons.
void ComposeMenuScreen() {
  SetUpFrames();
  CopyPage(BackPage, WorkPage);
  DrawSprite(WorkPage, 14, 250, 170);
  DrawSprite(WorkPage, 16, 10, 140);
  DrawSprite(WorkPage, 5, 159, 98);
  CopyPage(WorkPage, Screen);
  Machine.GraphicsMode = true;
}

alignas(64) uint32_t Texture[ScreenWidth * ScreenHeight];

void BM_DisplayConvert(benchmark::State& state) {
  ComposeMenuScreen();
  for (auto _ : state) {
    DisplayPixels(Texture, ScreenWidth, PixelOrder::Argb);
    benchmark::ClobberMemory();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PageSize);
}
BENCHMARK(BM_DisplayConvert)->Unit(benchmark::kMicrosecond);

// The picture scaled by the one rule into a window of width x height (as
// 32-bit colours: the SDL window and the page; the Windows window takes the
// indices, which cost less).
void BM_WindowPixels(benchmark::State& state) {
  ComposeMenuScreen();
  WindowResized(int(state.range(0)), int(state.range(1)));
  const PictureRect rect = MachineWindow.Picture;
  std::vector<uint32_t> pixels(size_t(rect.Width) * size_t(rect.Height));
  for (auto _ : state) {
    WindowPixels(pixels.data(), rect.Width, PixelOrder::Argb);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * int64_t(pixels.size()) * 4);
}
BENCHMARK(BM_WindowPixels)->Args({960, 720})->Args({1001, 637})->Args({1920, 1080})
    ->Unit(benchmark::kMicrosecond);

// arg 0: the frame equals the one shown (compared in full, then not shown);
// arg 1: the pointer moved, so the frame differs near the middle of the page.
void BM_DisplayChangeTest(benchmark::State& state) {
  ComposeMenuScreen();
  DisplayShown();
  if (state.range(0) != 0) Machine.ScreenMemory[100 * ScreenWidth + 160] ^= 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DisplayChanged());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DisplayChangeTest)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
