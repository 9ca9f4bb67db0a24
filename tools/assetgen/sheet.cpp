#include "sheet.h"

#include "sheet_layout.h"
#include "sheet_parts.h"

namespace {

// A row that two stacked sprites share is left transparent, so each of them
// shows only its own picture there.
void ClearSharedPixels(Picture& sheet) {
  for (const SheetRect& a : SheetRects)
    for (const SheetRect& b : SheetRects) {
      if (&a >= &b) continue;
      int left = a.X > b.X ? a.X : b.X, top = a.Y > b.Y ? a.Y : b.Y;
      int right = a.X + a.W < b.X + b.W ? a.X + a.W : b.X + b.W;
      int bottom = a.Y + a.H < b.Y + b.H ? a.Y + a.H : b.Y + b.H;
      Tile shared{&sheet, left, top, right - left, bottom - top};
      if (shared.W > 0 && shared.H > 0) FillBox(shared, 0, 0, shared.W, shared.H, 0);
    }
}

}  // namespace

void DrawSheet(Picture& sheet) {
  ClearPicture(sheet, 0);
  DrawCells(sheet);
  DrawIcons(sheet);
  DrawButtons(sheet);
  DrawLabels(sheet);
  ClearSharedPixels(sheet);
}
