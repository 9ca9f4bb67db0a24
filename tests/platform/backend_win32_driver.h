// The Windows window as the backend cases drive it, under Wine (see
// backend_win32_driver.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

void Win32Start();
void Win32Resize(int width, int height);
void Win32PointerAt(int x, int y);
void Win32PointerAtWindow(int x, int y);
void Win32Press();
// The second press of a double click, as Windows tells it.
void Win32DoublePress();
void Win32Release();
// A key of the table: its virtual key (0 for a character alone), whether it
// is an extended one, the character it types, Ctrl and Alt held. False when
// Windows has no such key.
bool Win32Key(uint16_t vk, bool extended, uint16_t character, bool ctrl, bool alt);
void Win32Close();
void Win32Break();
void Win32BeforeReading();
std::vector<uint8_t> Win32Shown(int& width, int& height);
// The wheel turned by notches away from the player (positive).
void Win32Wheel(int notches);
std::string Win32Title();
