// Where each sprite lives on the sprite sheet, by sprite number: the game's
// own table, so the art is drawn exactly where the game cuts it.
#pragma once

#include "video/sprite_table.h"

using SheetRect = SpriteDefinition;
inline constexpr const auto& SheetRects = SpriteTable;

// The rectangle of a sprite number; nullptr when the sheet has none.
const SheetRect* FindSheetRect(int number);
