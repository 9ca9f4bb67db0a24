// The look shared by every button: a rounded, bevelled body.
#pragma once

#include <cstdint>

#include "canvas.h"

struct ButtonLook {
  uint8_t BodyRamp;
  uint8_t OutlineColour;
  int Brightness;   // added to every body shade: highlighted buttons glow
};

inline constexpr int HighlightLift = 3;

// Fills (x, y, w, h) of the tile with a button body; corners of `radius` stay
// transparent.
void DrawButtonBody(const Tile& tile, int x, int y, int w, int h, int radius, const ButtonLook& look);
// The look of a normal and of a highlighted button in a ramp.
ButtonLook NormalLook(uint8_t ramp);
ButtonLook HighlightLook(uint8_t ramp);
