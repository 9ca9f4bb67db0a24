// The pointer as a graphics screen reads it once a frame, and the rule that
// every button of every screen follows.
#pragma once

#include <cstdint>

struct PointerReading {
  int16_t X, Y;
  bool Button;           // down at this frame's reading
  bool PreviousButton;   // down at the reading before
  bool Click;            // released between the two readings
};

// Takes this frame's reading; a click is the release of the button.
void ReadPointer(PointerReading& pointer);
// The pointer sprite, drawn last so that it covers everything else; its tip
// is the sprite's pixel (1, 2).
void DrawPointer(const PointerReading& pointer);

struct HitBox {
  uint16_t Left, Top, Right, Bottom;   // edges included
};

struct SpriteAt {
  int16_t Sprite, X, Y;
};

// Draws the lit sprite while the pointer is in the hit box and the normal one
// otherwise; true when this frame's click hits the button, so that the
// caller acts before the next button is drawn.
bool DrawButton(const PointerReading& pointer, const HitBox& hit, const SpriteAt& normal,
                const SpriteAt& lit);
