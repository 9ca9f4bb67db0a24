// Procedures shared by the machine's own files.
#pragma once

#include <cstdint>

#include "platform/machine/machine.h"

// Button changes still waiting for a reading are dropped (see mouse_driver).
void ForgetQueuedPresses();
// The 32-bit colour of each of the display's 256 indices.
void DisplayWords(uint32_t words[256], PixelOrder order);
