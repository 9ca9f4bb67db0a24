// Set-up of the frame benchmarks. Pages are static blocks, as a frame never
// allocates; the files are read with plain stdio so a missing one falls back
// to generated contents instead of ending the run.
#include "frame_setup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/board.h"
#include "engine/settings.h"
#include "platform/headless/headless_state.h"
#include "video/mouse.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

alignas(64) uint8_t SheetBlock[PageSize];
alignas(64) uint8_t BackBlock[PageSize];
alignas(64) uint8_t WorkBlock[PageSize];
uint8_t Background[PageSize];   // back1.dph as read, put back by every set-up

FrameData Found;
bool Done = false;

std::string DataFile(const char* name) { return std::string(DROPHAVEN_FRAME_DATA_DIR) + "/" + name; }

// The last `size` bytes of a file of at least that size.
bool ReadTail(const char* name, uint8_t* into, long size) {
  std::FILE* file = std::fopen(DataFile(name).c_str(), "rb");
  if (file == nullptr) return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long length = ok ? std::ftell(file) : -1;
  ok = length >= size && std::fseek(file, length - size, SEEK_SET) == 0 &&
       std::fread(into, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
  std::fclose(file);
  return ok;
}

bool ReadHead(const char* name, uint8_t* into, long size) {
  std::FILE* file = std::fopen(DataFile(name).c_str(), "rb");
  if (file == nullptr) return false;
  const bool ok = std::fread(into, 1, static_cast<size_t>(size), file) == static_cast<size_t>(size);
  std::fclose(file);
  return ok;
}

// Every sprite rectangle filled with a pattern that keeps about one pixel in
// eight transparent, so drawing takes the same decisions as with real art.
void SyntheticSheet() {
  std::memset(SheetPage, 0, PageSize);
  for (int n = 1; n <= 255; ++n) {
    const SpriteRect s = Sprites[n];
    for (int r = 0; r < s.H; ++r)
      for (int c = 0; c < s.W; ++c)
        SheetPage[RowOffset[s.Y + r] + s.X + c] =
            static_cast<uint8_t>(((c + r) % 8 == 0) ? 0 : 16 + (n * 7 + c + r) % 200);
  }
}

void LoadData() {
  SheetPage = SheetBlock;
  BackPage = BackBlock;
  WorkPage = WorkBlock;
  ClearPage(SheetPage);
  ClearPage(BackPage);
  ClearPage(WorkPage);
  DefineSprites();
  Found.RealSheet = ReadHead("pictures.dph", SheetPage, PageSize);
  if (!Found.RealSheet) SyntheticSheet();
  Found.RealBackground = ReadHead("back1.dph", BackPage, PageSize);
  if (!Found.RealBackground)
    for (int i = 0; i < PageSize; ++i) BackPage[i] = static_cast<uint8_t>(i % 251);
  std::memcpy(Background, BackPage, PageSize);
  uint8_t raw[768];
  Found.RealPalette = ReadTail("palette.dph", raw, sizeof raw);
  for (int i = 0; i < 768; ++i)
    GamePalette[i] = Found.RealPalette ? static_cast<uint8_t>(raw[i] >> 2)
                                       : static_cast<uint8_t>((i / 3) / 4);
  GamePalette[0] = GamePalette[1] = GamePalette[2] = 0;
}

}  // namespace

const FrameData& SetUpFrames() {
  HeadlessReset();
  BuildRowTable();
  if (!Done) {
    LoadData();
    Done = true;
  }
  std::memcpy(BackPage, Background, PageSize);
  EnterGraphics();
  SetPalette(GamePalette);
  MouseXRange(0, 319);
  MouseYRange(0, 199);
  // Readings to spare for any run (a billion per command, the most a
  // command grants): the script clock never runs out.
  ScriptError error;
  if (!HeadlessLoadScript("reads 1000000000\nreads 1000000000\nreads 1000000000\n", error)) {
    std::fprintf(stderr, "%s\n", ScriptErrorMessage(error).c_str());
    std::abort();
  }
  PlacePointer(160, 100);
  return Found;
}

void PlacePointer(int16_t x, int16_t y) {
  MachineMovePointer(x, y);
  MachineSetButtons(0);
}

void FillBoard(int16_t columns, int16_t rows) {
  Settings.Columns = columns;
  Settings.Rows = rows;
  Settings.WinLength = 4;
  NewGame();
  // Alternating pieces in the lower half, empty cells above, a marked run.
  for (int c = 1; c <= columns; ++c)
    for (int r = 1; r <= rows / 2; ++r) Board[c][r] = static_cast<uint8_t>((c + r) % 2);
  for (int c = 1; c <= 4 && c <= columns; ++c) Board[c][1] = WinMark;
}

int16_t BoardLeftEdge() { return static_cast<int16_t>(160 - (Settings.Columns / 2) * 20); }

const char* SheetLabel() { return Found.RealSheet ? "real sheet" : "synthetic sheet"; }
