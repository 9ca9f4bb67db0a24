// Screenshots of one window straight from the X server, for the tests that
// play in a real window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The window's pixels, three bytes each, rows from the top; false when the
// window cannot be read (gone, unmapped).
bool TakeWindowShot(const std::string& display, unsigned long window, int& width, int& height,
                    std::vector<uint8_t>& rgb);
