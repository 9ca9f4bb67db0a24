// The mouse, through the driver's four-word call.
#pragma once

#include <cstdint>

void MouseCall(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx);
bool MousePresent();
void MouseReset();
void MouseRead(int16_t& x, int16_t& y, bool& button);
void MouseMoveTo(int16_t x, int16_t y);
void MouseXRange(int16_t minimum, int16_t maximum);
void MouseYRange(int16_t minimum, int16_t maximum);
