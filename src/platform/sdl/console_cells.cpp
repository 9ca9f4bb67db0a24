/*
 * Keeps a text screen as character and attribute cells and paints it into pixels on request.
 * Writes store bytes at the cursor in the current attribute, and line feeds move down or scroll.
 * Rendering only reads the cells, so nothing written shows in the pixels until it is called again.
 */
#include "platform/sdl/console_cells.h"

#include <cstring>

#ifdef DROPHAVEN_HAVE_FONT
#include "platform/font/font8x16.h"
#endif

const uint8_t TextColors[16][3] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};

namespace {

const uint8_t* GlyphRows(uint8_t code) {
#ifdef DROPHAVEN_HAVE_FONT
  // The font is a build option; without it each glyph is blank and a cell shows its background
  // colour alone.
  return GlyphOrPlaceholder(code);
#else
  static const uint8_t blank[16] = {};
  (void)code;
  return blank;
#endif
}

uint32_t Argb(const uint8_t rgb[3]) {
  return 0xFF000000u | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

void BlankRow(ConsoleCells& cells, int row) {
  std::memset(cells.characters[row], ' ', TextColumns);
  std::memset(cells.attributes[row], cells.attribute, TextColumns);
}

// On the last row the cursor stays and the text moves up instead. The source and target rows
// overlap, hence memmove. The freed row takes the current attribute, not that of the row above it.
void LineFeed(ConsoleCells& cells) {
  if (cells.row < TextRows - 1) {
    ++cells.row;
    return;
  }
  std::memmove(cells.characters[0], cells.characters[1], (TextRows - 1) * TextColumns);
  std::memmove(cells.attributes[0], cells.attributes[1], (TextRows - 1) * TextColumns);
  BlankRow(cells, TextRows - 1);
}

}  // namespace

void CellsReset(ConsoleCells& cells) {
  // Set before the clear, which paints the blank cells with it.
  cells.attribute = StartUpAttribute;
  CellsClear(cells);
}

void CellsClear(ConsoleCells& cells) {
  for (int row = 0; row < TextRows; ++row) BlankRow(cells, row);
  cells.column = 0;
  cells.row = 0;
}

void CellsPlaceCursor(ConsoleCells& cells, int column, int row) {
  if (column < 1 || column > TextColumns || row < 1 || row > TextRows) return;
  cells.column = column - 1;
  cells.row = row - 1;
}

void CellsSetTextColor(ConsoleCells& cells, uint8_t color) {
  // Replaces the low four bits and keeps the background: 0x17 with colour 14 becomes 0x1E.
  cells.attribute = uint8_t((cells.attribute & 0x70) | (color & 0x0F));
}

void CellsSetBackground(ConsoleCells& cells, uint8_t color) {
  // The background has three bits, so bit 7 stays clear: 0x1E with colour 4 becomes 0x4E.
  cells.attribute = uint8_t((cells.attribute & 0x0F) | (color & 0x07) << 4);
}

void CellsWrite(ConsoleCells& cells, const char* text, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    cells.characters[cells.row][cells.column] = static_cast<uint8_t>(text[i]);
    cells.attributes[cells.row][cells.column] = cells.attribute;
    // The wrap comes right after column 80 is filled, so the cursor is on a valid cell for the
    // next byte. A byte in the bottom right cell therefore scrolls the screen at once.
    if (++cells.column == TextColumns) {
      cells.column = 0;
      LineFeed(cells);
    }
  }
}

void CellsNewLine(ConsoleCells& cells) {
  cells.column = 0;
  LineFeed(cells);
}

void CellsRender(const ConsoleCells& cells, uint32_t* pixels, int pitch) {
  uint32_t colors[16];
  for (int i = 0; i < 16; ++i) colors[i] = Argb(TextColors[i]);
  for (int row = 0; row < TextRows; ++row) {
    for (int column = 0; column < TextColumns; ++column) {
      const uint8_t attribute = cells.attributes[row][column];
      const uint32_t ink = colors[attribute & 0x0F];
      const uint32_t paper = colors[(attribute >> 4) & 0x07];
      const uint8_t* glyph = GlyphRows(cells.characters[row][column]);
      for (int y = 0; y < 16; ++y) {
        // Row 2, column 3 starts at pixel row 32, pixel 24.
        uint32_t* out = pixels + (row * 16 + y) * pitch + column * 8;
        // The highest bit of a glyph row is its leftmost pixel.
        for (int x = 0; x < 8; ++x) out[x] = (glyph[y] & (0x80 >> x)) ? ink : paper;
      }
    }
  }
}
