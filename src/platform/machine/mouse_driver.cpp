// The mouse driver: functions 0, 3, 4, 7 and 8 on the four-word block, and
// the pointer input that backends pass to it.
#include <algorithm>

#include "platform/machine/machine.h"
#include "platform/machine/machine_internal.h"
#include "platform/machine/recorder.h"

namespace {

int16_t Clamp(int32_t value, int16_t minimum, int16_t maximum) {
  return static_cast<int16_t>(std::clamp<int32_t>(value, minimum, maximum));
}

// Functions 7 and 8: a driver takes the two bounds in either order.
void SetRange(uint16_t first, uint16_t second, int16_t& minimum, int16_t& maximum) {
  const int16_t a = static_cast<int16_t>(first), b = static_cast<int16_t>(second);
  minimum = std::min(a, b);
  maximum = std::max(a, b);
}

void ApplyPointer(int32_t x, int32_t y) {
  if (x == Machine.PointerX && y == Machine.PointerY) return;
  Machine.PointerX = x;
  Machine.PointerY = y;
  RecordPointer(x, y);
}

// Returns whether the flag the game sees (any button down) changed.
bool ApplyButtons(uint16_t buttons) {
  const bool wasDown = Machine.Buttons != 0, down = buttons != 0;
  Machine.Buttons = buttons;
  if (wasDown != down) RecordButton(down);
  return wasDown != down;
}

void Apply(const PointerEvent& event) {
  if (event.IsMove)
    ApplyPointer(event.X, event.Y);
  else
    ApplyButtons(event.Buttons);
}

void DropOldest() {
  Apply(Machine.PointerQueue[0]);
  std::copy(Machine.PointerQueue + 1, Machine.PointerQueue + Machine.PointerQueued,
            Machine.PointerQueue);
  --Machine.PointerQueued;
}

void Enqueue(const PointerEvent& event) {
  // A full queue applies its oldest events at once, as a DOS driver would:
  // the state stays right, only old quick clicks merge.
  if (Machine.PointerQueued == PointerQueueSize) DropOldest();
  Machine.PointerQueue[Machine.PointerQueued++] = event;
}

uint16_t ButtonsAfterQueue() {
  for (int i = Machine.PointerQueued - 1; i >= 0; --i)
    if (!Machine.PointerQueue[i].IsMove) return Machine.PointerQueue[i].Buttons;
  return Machine.Buttons;
}

// A reading takes the waiting moves and at most one change of the buttons.
void TakeQueuedPointerEvents() {
  int taken = 0;
  while (taken < Machine.PointerQueued) {
    const PointerEvent& event = Machine.PointerQueue[taken++];
    if (event.IsMove) {
      ApplyPointer(event.X, event.Y);
    } else if (ApplyButtons(event.Buttons)) {
      break;
    }
  }
  std::copy(Machine.PointerQueue + taken, Machine.PointerQueue + Machine.PointerQueued,
            Machine.PointerQueue);
  Machine.PointerQueued -= taken;
}

void Read(uint16_t& bx, uint16_t& cx, uint16_t& dx) {
  MachineTakeInput(InputMoment::Reading);
  TakeQueuedPointerEvents();
  RecordReading();
  bx = Machine.Buttons;
  cx = static_cast<uint16_t>(Clamp(Machine.PointerX, Machine.MinX, Machine.MaxX));
  dx = static_cast<uint16_t>(Clamp(Machine.PointerY, Machine.MinY, Machine.MaxY));
}

}  // namespace

bool MouseDriverPresent() { return Machine.MousePresent; }

void MouseDriverCall(uint16_t& ax, uint16_t& bx, uint16_t& cx, uint16_t& dx) {
  if (!Machine.MousePresent) return;
  switch (ax) {
    case 0:   // reset: fresh ranges, pointer in the middle; held buttons stay held
      Machine.MinX = 0;
      Machine.MaxX = DriverMaxX;
      Machine.MinY = 0;
      Machine.MaxY = DriverMaxY;
      Machine.PointerX = (DriverMaxX + 1) / 2;
      Machine.PointerY = (DriverMaxY + 1) / 2;
      ax = 0xFFFF;   // installed
      bx = DriverButtonCount;
      break;
    case 3:
      Read(bx, cx, dx);
      break;
    case 4:   // placed within the ranges at once
      Machine.PointerX = Clamp(static_cast<int16_t>(cx), Machine.MinX, Machine.MaxX);
      Machine.PointerY = Clamp(static_cast<int16_t>(dx), Machine.MinY, Machine.MaxY);
      break;
    case 7:
      SetRange(cx, dx, Machine.MinX, Machine.MaxX);
      break;
    case 8:
      SetRange(cx, dx, Machine.MinY, Machine.MaxY);
      break;
    default:   // functions the game does not use
      break;
  }
}

void MachineMovePointer(int32_t x, int32_t y) {
  if (!Machine.KeepQuickClicks) {
    ApplyPointer(x, y);
    return;
  }
  // Moves in a row are one move: only the last place counts.
  if (Machine.PointerQueued > 0 && Machine.PointerQueue[Machine.PointerQueued - 1].IsMove) {
    Machine.PointerQueue[Machine.PointerQueued - 1].X = x;
    Machine.PointerQueue[Machine.PointerQueued - 1].Y = y;
    return;
  }
  Enqueue(PointerEvent{true, x, y, 0});
}

void MachineSetButtons(uint16_t buttons) {
  if (!Machine.KeepQuickClicks) {
    ApplyButtons(buttons);
    return;
  }
  if (buttons == ButtonsAfterQueue()) return;
  Enqueue(PointerEvent{false, 0, 0, buttons});
}

// Presses made while the graphics screen was away (on the text screen) are
// not clicks on the picture: button changes still waiting are dropped, the
// buttons held now stay held.
void ForgetQueuedPresses() {
  int kept = 0;
  for (int i = 0; i < Machine.PointerQueued; ++i)
    if (Machine.PointerQueue[i].IsMove) Machine.PointerQueue[kept++] = Machine.PointerQueue[i];
  Machine.PointerQueued = kept;
}
