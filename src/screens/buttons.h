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

// Draws the sprite into WorkPage at its place.
void DrawAt(const SpriteAt& sprite);

// One button of a screen whose frame is a Frame (it holds the Pointer).
template <typename Frame>
struct ScreenButton {
  HitBox Hit;
  SpriteAt Normal, Lit;
  void (*Action)(Frame& frame);   // what a click on the button does
};

// Draws the lit sprite while the pointer is in the hit box and the normal one
// otherwise; true when this frame's click hits the button.
bool DrawButton(const PointerReading& pointer, const HitBox& hit, const SpriteAt& normal,
                const SpriteAt& lit);

// Draws the button and runs its action on a click, before the caller draws
// the next button: the order of a screen's buttons is the order they act in.
template <typename Frame>
void RunButton(Frame& frame, const ScreenButton<Frame>& button) {
  if (DrawButton(frame.Pointer, button.Hit, button.Normal, button.Lit)) button.Action(frame);
}
