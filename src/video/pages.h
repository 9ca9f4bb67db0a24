// Graphics pages, the palette and the graphics mode.
#pragma once

#include <array>
#include <cstdint>

#include "platform/platform.h"

inline constexpr int PageSize = ScreenWidth * ScreenHeight;   // one byte per pixel

using Palette = std::array<uint8_t, 768>;   // 256 x (red, green, blue), each 0..63

// Off-screen pages, acquired at start-up and released at shutdown.
extern uint8_t* SheetPage;
extern uint8_t* BackPage;
extern uint8_t* WorkPage;
// The page the display shows. Set by BuildRowTable.
extern uint8_t* Screen;

extern uint16_t RowOffset[200];
extern Palette GamePalette, IntroPalette, CreditsPalette;

void BuildRowTable();
void ClearPage(uint8_t* page);
// Every pixel of the page (or the screen) becomes that colour.
void FillPage(uint8_t* page, uint8_t color);
void EnterGraphics();
void LeaveGraphics();
void SetColor(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void SetPalette(Palette palette);
void FillScreen(uint8_t color);
void CopyPage(const uint8_t* source, uint8_t* destination);
