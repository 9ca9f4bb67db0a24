// The font's glyph rows, generated at build time from assets/font8x16.txt.
#pragma once

#include "platform/font/font_text.h"

extern const uint8_t FontTable[GlyphCount][16];
