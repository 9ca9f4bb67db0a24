// Pages, the palette and the graphics mode, on the display of platform.h.
#include "video/pages.h"

#include <cstring>

#include "platform/platform.h"

uint8_t* SheetPage = nullptr;
uint8_t* BackPage = nullptr;
uint8_t* WorkPage = nullptr;
uint8_t* Screen = nullptr;

uint16_t RowOffset[200];
Palette GamePalette, IntroPalette, CreditsPalette;

namespace {
// A finished picture in the screen page may be shown now.
void AfterWriting(const uint8_t* page) {
  if (page == Screen) VideoScreenWritten();
}
}  // namespace

void BuildRowTable() {
  for (int y = 0; y < ScreenHeight; ++y) RowOffset[y] = static_cast<uint16_t>(y * ScreenWidth);
  Screen = VideoScreenMemory();
}

void ClearPage(uint8_t* page) { FillPage(page, 0); }

void FillPage(uint8_t* page, uint8_t color) {
  std::memset(page, color, PageSize);
  AfterWriting(page);
}

void EnterGraphics() {
  VideoGraphicsMode();
  FillScreen(0);
  // Until the caller sets the palette of its view, pictures show in grey.
  for (int i = 0; i < 256; ++i) {
    const uint8_t grey = static_cast<uint8_t>(i / 4);
    SetColor(static_cast<uint8_t>(i), grey, grey, grey);
  }
}

void LeaveGraphics() { VideoTextMode(); }

void SetColor(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  VideoSetColorRegister(index, red, green, blue);
}

void SetPalette(Palette palette) {
  for (int i = 0; i < 256; ++i)
    SetColor(static_cast<uint8_t>(i), palette[3 * i], palette[3 * i + 1], palette[3 * i + 2]);
}

void FillScreen(uint8_t color) { FillPage(Screen, color); }

void CopyPage(const uint8_t* source, uint8_t* destination) {
  std::memmove(destination, source, PageSize);
  AfterWriting(destination);
}
