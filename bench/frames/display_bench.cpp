// The display's own work per frame, shared by every backend that shows a
// window: the change test that lets an unchanged frame go unshown (the idle
// menu's case), and the conversion of the 64000 indices through the 256
// colour registers into 8-bit colour (every frame that is shown).
#include <benchmark/benchmark.h>

#include <cstdint>

#include "frame_setup.h"
#include "platform/machine/machine.h"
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
