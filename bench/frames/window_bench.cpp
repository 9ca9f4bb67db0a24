// The window's own work per frame that runs without a window: the change
// test that lets an unchanged frame go unshown (the idle menu's case), and the
// conversion of the 64000 indices through the 256 colour registers into 8-bit
// colour for the texture (every frame that is shown).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "frame_setup.h"
#include "platform/headless/headless_state.h"
#include "platform/sdl/picture_convert.h"
#include "platform/sdl/sdl_window.h"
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
}

// The streaming texture's rows: SDL hands out a pitch of 320 pixels here.
alignas(64) uint32_t Texture[320 * 200];

void BM_WindowConvert(benchmark::State& state) {
  ComposeMenuScreen();
  const uint8_t* registers = HeadlessRegisters();
  for (auto _ : state) {
    ConvertIndexedPage(Screen, registers, Texture, 320);
    benchmark::ClobberMemory();
  }
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PageSize);
}
BENCHMARK(BM_WindowConvert)->Unit(benchmark::kMicrosecond);

// arg 0: the frame equals the one shown (compared in full, then not shown);
// arg 1: the pointer moved, so the frame differs near the middle of the page.
void BM_WindowChangeTest(benchmark::State& state) {
  ComposeMenuScreen();
  Window.graphicsMode = Window.shownGraphics = Window.shownValid = true;
  Window.redrawNeeded = false;
  std::memcpy(Window.screen, Screen, PageSize);
  std::memcpy(Window.shownScreen, Screen, PageSize);
  std::memcpy(Window.registers, HeadlessRegisters(), sizeof Window.registers);
  std::memcpy(Window.shownRegisters, HeadlessRegisters(), sizeof Window.shownRegisters);
  if (state.range(0) != 0) Window.screen[100 * 320 + 160] ^= 1;
  for (auto _ : state) {
    benchmark::DoNotOptimize(DisplayChanged());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WindowChangeTest)->ArgName("changed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
