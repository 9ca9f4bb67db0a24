// The 80 x 25 text screen behind the console calls: character and attribute
// cells, the cursor and the current attribute, and how the screen is drawn.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int TextColumns = 80, TextRows = 25;
inline constexpr int TextPixelWidth = 640, TextPixelHeight = 400;   // 8 x 16 cells
// Light grey on black, the colours of a freshly started text console.
inline constexpr uint8_t StartUpAttribute = 0x07;

struct ConsoleCells {
  uint8_t characters[TextRows][TextColumns];
  uint8_t attributes[TextRows][TextColumns];   // background * 16 + text colour
  int column, row;                             // cursor, from 0
  uint8_t attribute;                           // used by the next write or clear
};

// The 16 text colours as 8-bit red, green, blue.
extern const uint8_t TextColors[16][3];

// Start-up attribute, blank screen, cursor at the top left.
void CellsReset(ConsoleCells& cells);
// Spaces in the current attribute everywhere, cursor at the top left.
void CellsClear(ConsoleCells& cells);
// Column and row from 1; a place off the screen leaves the cursor where it is.
void CellsPlaceCursor(ConsoleCells& cells, int column, int row);
void CellsSetTextColor(ConsoleCells& cells, uint8_t color);
void CellsSetBackground(ConsoleCells& cells, uint8_t color);
// Every byte becomes one cell at the cursor; after column 80 the cursor goes
// to the start of the next row, and past the last row the screen scrolls up.
void CellsWrite(ConsoleCells& cells, const char* text, size_t length);
// Carriage return and line feed.
void CellsNewLine(ConsoleCells& cells);
// Draws the screen as 640 x 400 pixels of 0xAARRGGBB, pitch in pixels.
void CellsRender(const ConsoleCells& cells, uint32_t* pixels, int pitch);
