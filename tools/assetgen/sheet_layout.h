// Where each sprite lives on the sprite sheet, by sprite number: the game's
// own table, so the art is drawn exactly where the game cuts it.
#pragma once

#include "canvas.h"
#include "video/sprite_table.h"

using SheetRect = SpriteDefinition;
inline constexpr const auto& SheetRects = SpriteTable;

// The rectangle of a sprite number; nullptr when the sheet has none.
const SheetRect* FindSheetRect(int number);
// The sprite's rectangle as a tile of the sheet; an empty tile when the sheet
// has none.
Tile SpriteTile(Picture& sheet, int number);
