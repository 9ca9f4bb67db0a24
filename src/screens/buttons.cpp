/*
 * A screen calls ReadPointer once a frame, then passes that reading to its buttons, so they all
 * judge the same position and click.
 */
#include "screens/buttons.h"

#include "video/mouse.h"
#include "video/pages.h"
#include "video/sprite_table.h"
#include "video/sprites.h"

void ReadPointer(PointerReading& pointer) {
  // Saved before MouseRead overwrites Button; the other way round no release would be seen.
  pointer.PreviousButton = pointer.Button;
  MouseRead(pointer.X, pointer.Y, pointer.Button);
  pointer.Click = pointer.PreviousButton && !pointer.Button;
}

void DrawPointer(const PointerReading& pointer) {
  // With the pointer at (100, 50) the sprite goes to (99, 48).
  DrawSprite(WorkPage, PointerSprite, static_cast<int16_t>(pointer.X - 1),
             static_cast<int16_t>(pointer.Y - 2));
}

void DrawAt(const SpriteAt& sprite) { DrawSprite(WorkPage, sprite.Sprite, sprite.X, sprite.Y); }

bool DrawButton(const PointerReading& pointer, const HitBox& hit, const SpriteAt& normal,
                const SpriteAt& lit) {
  // A pointer left of or above the screen reads as a large unsigned value,
  // beyond every hit box.
  if (InRect(static_cast<uint16_t>(pointer.X), static_cast<uint16_t>(pointer.Y), hit.Left, hit.Top,
             hit.Right, hit.Bottom)) {
    DrawAt(lit);
    return pointer.Click;
  }
  DrawAt(normal);
  return false;
}
