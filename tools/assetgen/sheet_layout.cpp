/*
 * A linear search takes the first matching rectangle; the tile points into the caller's sheet,
 * copying no pixels.
 */
#include "sheet_layout.h"

const SheetRect* FindSheetRect(int number) {
  for (const SheetRect& r : SheetRects)
    if (r.Number == number) return &r;
  return nullptr;
}

Tile SpriteTile(Picture& sheet, int number) {
  const SheetRect* r = FindSheetRect(number);
  if (!r) return Tile{&sheet, 0, 0, 0, 0};
  return Tile{&sheet, r->X, r->Y, r->W, r->H};
}
