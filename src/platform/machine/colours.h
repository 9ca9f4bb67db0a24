// How the machine's colours look on a screen of today.
#pragma once

#include <cstdint>

// The 8-bit value shown for a 6-bit colour register component: c * 255 / 63.
inline uint8_t WidenComponent(uint8_t c) { return static_cast<uint8_t>((c & 63) * 255 / 63); }

// The 16 colours of the text screen, 8-bit red, green, blue.
inline constexpr uint8_t TextColours[16][3] = {
    {0, 0, 0},      {0, 0, 170},    {0, 170, 0},    {0, 170, 170},
    {170, 0, 0},    {170, 0, 170},  {170, 85, 0},   {170, 170, 170},
    {85, 85, 85},   {85, 85, 255},  {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},  {255, 85, 255}, {255, 255, 85}, {255, 255, 255},
};
