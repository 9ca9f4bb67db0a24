// One frame of the menu and of the game screen, composed the way those
// screens compose it, on the headless backend: the background page into the
// work page, a mouse reading, the buttons of the view, the pointer, the work
// page to the screen. Time per frame, and frames per second as a counter.
// The parts (a page copy, a board drawing) are measured alone as well, so a
// slow frame shows where its time goes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>

#include "engine/board.h"
#include "engine/settings.h"
#include "frame_setup.h"
#include "platform/platform.h"
#include "video/mouse.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

constexpr int16_t PointerSprite = 5;

struct Pointer {
  int16_t X, Y;
  bool Button;
};

// The button rule of the menu's views: highlighted inside the hit box.
void Button(const Pointer& p, uint16_t left, uint16_t top, uint16_t right, uint16_t bottom,
            int16_t normal, int16_t normalX, int16_t normalY, int16_t high, int16_t highX,
            int16_t highY) {
  if (InRect(static_cast<uint16_t>(p.X), static_cast<uint16_t>(p.Y), left, top, right, bottom))
    DrawSprite(WorkPage, high, highX, highY);
  else
    DrawSprite(WorkPage, normal, normalX, normalY);
}

void Arrows(const Pointer& p, int16_t x, int16_t y) {
  Button(p, x, y, x + 10, y + 10, 10, x, y, 11, x, y);
  Button(p, x, y + 11, x + 10, y + 21, 12, x, y + 11, 13, x, y + 11);
}

Pointer BeginFrame() {
  Pointer p{};
  CopyPage(BackPage, WorkPage);
  if (KeyWaiting()) ReadKeyCode();
  MouseRead(p.X, p.Y, p.Button);
  return p;
}

void EndFrame(const Pointer& p) {
  DrawSprite(WorkPage, PointerSprite, static_cast<int16_t>(p.X - 1), static_cast<int16_t>(p.Y - 2));
  CopyPage(WorkPage, Screen);
  benchmark::DoNotOptimize(Screen[p.Y * ScreenWidth + p.X]);
}

void MenuMainFrame() {
  const Pointer p = BeginFrame();
  Button(p, 301, 0, 320, 20, 6, 300, 0, 7, 300, 0);          // Quit
  Button(p, 281, 0, 300, 20, 8, 280, 0, 9, 280, 0);          // Help
  Button(p, 250, 170, 310, 190, 14, 250, 170, 15, 250, 170); // Play
  Button(p, 10, 140, 100, 160, 16, 10, 140, 17, 10, 140);    // Settings
  EndFrame(p);
}

// Twenty sprites and three numbers: the busiest view.
void MenuSettingsFrame() {
  const Pointer p = BeginFrame();
  const SettingsRecord& s = Settings;
  Button(p, 301, 0, 320, 20, 6, 300, 0, 7, 300, 0);
  Button(p, 281, 0, 300, 20, 8, 280, 0, 9, 280, 0);
  Button(p, 250, 170, 300, 190, 18, 250, 170, 19, 250, 170);   // Back
  DrawSprite(WorkPage, 20, 20, 20);
  DrawNumber(WorkPage, s.Columns, 110, 20);
  Arrows(p, 5, 17);
  DrawSprite(WorkPage, 21, 40, 50);
  DrawNumber(WorkPage, s.Rows, 130, 50);
  Arrows(p, 25, 47);
  DrawSprite(WorkPage, 22, 60, 80);
  DrawNumber(WorkPage, s.WinLength, 150, 80);
  Arrows(p, 45, 77);
  DrawSprite(WorkPage, 25, 80, 112);
  Arrows(p, 65, 107);
  DrawSprite(WorkPage, 29, 100, 140);
  Arrows(p, 85, 137);
  Button(p, 200, 50, 300, 70, 23, 200, 50, 24, 200, 50);       // Credits
  Button(p, 20, 180, 160, 200, 30, 20, 179, 31, 20, 181);      // Default
  EndFrame(p);
}

void GameFrame(bool boardChanges) {
  if (boardChanges) DrawBoard(BackPage, BoardLeftEdge());
  const Pointer p = BeginFrame();
  if (InRect(static_cast<uint16_t>(p.X), static_cast<uint16_t>(p.Y), 250, 170, 300, 190))
    DrawSprite(WorkPage, 19, 250, 170);
  else
    DrawSprite(WorkPage, 18, 250, 170);
  EndFrame(p);
}

void ReportFrames(benchmark::State& state) {
  state.counters["frames/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(SheetLabel());
}

// arg 0: the pointer over no button; arg 1: over a button, which is drawn highlighted.
void PointerFor(benchmark::State& state, int16_t overX, int16_t overY) {
  if (state.range(0) == 0)
    PlacePointer(160, 100);
  else
    PlacePointer(overX, overY);
}

void BM_MenuMainFrame(benchmark::State& state) {
  SetUpFrames();
  PointerFor(state, 260, 180);
  for (auto _ : state) MenuMainFrame();
  ReportFrames(state);
}
BENCHMARK(BM_MenuMainFrame)->ArgName("over_button")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MenuSettingsFrame(benchmark::State& state) {
  SetUpFrames();
  Settings = DefaultSettings;
  std::memset(BackPage, 163, PageSize);   // the settings view's plain background
  PointerFor(state, 10, 20);
  for (auto _ : state) MenuSettingsFrame();
  ReportFrames(state);
}
BENCHMARK(BM_MenuSettingsFrame)->ArgName("over_button")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// arg: whether the board is redrawn into the background page in the frame
// (the frames of a move), on the largest board.
void BM_GameFrame(benchmark::State& state) {
  SetUpFrames();
  FillBoard(10, 10);
  DrawBoard(BackPage, BoardLeftEdge());
  PlacePointer(180, 60);
  const bool boardChanges = state.range(0) != 0;
  for (auto _ : state) GameFrame(boardChanges);
  ReportFrames(state);
}
BENCHMARK(BM_GameFrame)->ArgName("board_drawn")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// ---- the parts of a frame ---------------------------------------------------

void BM_CopyPage(benchmark::State& state) {
  SetUpFrames();
  for (auto _ : state) {
    CopyPage(BackPage, WorkPage);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * PageSize);
}
BENCHMARK(BM_CopyPage)->Unit(benchmark::kMicrosecond);

void BM_DrawBoard(benchmark::State& state) {
  SetUpFrames();
  const auto size = static_cast<int16_t>(state.range(0));
  FillBoard(size, size);
  for (auto _ : state) {
    DrawBoard(BackPage, BoardLeftEdge());
    benchmark::ClobberMemory();
  }
  state.counters["cells"] = size * size;
  state.SetLabel(SheetLabel());
}
BENCHMARK(BM_DrawBoard)->ArgName("size")->Arg(7)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_DrawPointer(benchmark::State& state) {
  SetUpFrames();
  for (auto _ : state) {
    DrawSprite(WorkPage, PointerSprite, 159, 98);
    benchmark::ClobberMemory();
  }
  state.SetLabel(SheetLabel());
}
BENCHMARK(BM_DrawPointer)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
