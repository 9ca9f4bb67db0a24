// A mouse driver whose hand is the script: mouse, down and up.
#include <algorithm>

#include "platform/headless/headless_machine.h"
#include "platform/platform.h"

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

}  // namespace

bool MouseDriverPresent() { return Machine.MousePresent; }

void MouseDriverCall(uint16_t regs[4]) {
  if (!Machine.MousePresent) return;
  switch (regs[0]) {
    case 0:   // reset: default ranges, pointer in the middle; the hand keeps its buttons
      Machine.MinX = 0;
      Machine.MaxX = DriverMaxX;
      Machine.MinY = 0;
      Machine.MaxY = DriverMaxY;
      Machine.HandX = (DriverMaxX + 1) / 2;
      Machine.HandY = (DriverMaxY + 1) / 2;
      regs[0] = 0xFFFF;   // installed
      regs[1] = 2;        // buttons
      break;
    case 3:
      if (Machine.ReadsLeft == 0) TakeCommands(TakeFor::Reading);
      if (Machine.ReadsLeft > 0) --Machine.ReadsLeft;
      regs[1] = Machine.Buttons;
      regs[2] = static_cast<uint16_t>(Clamp(Machine.HandX, Machine.MinX, Machine.MaxX));
      regs[3] = static_cast<uint16_t>(Clamp(Machine.HandY, Machine.MinY, Machine.MaxY));
      break;
    case 4:
      Machine.HandX = Clamp(static_cast<int16_t>(regs[2]), Machine.MinX, Machine.MaxX);
      Machine.HandY = Clamp(static_cast<int16_t>(regs[3]), Machine.MinY, Machine.MaxY);
      break;
    case 7:
      SetRange(regs[2], regs[3], Machine.MinX, Machine.MaxX);
      break;
    case 8:
      SetRange(regs[2], regs[3], Machine.MinY, Machine.MaxY);
      break;
    default:   // functions the game does not use
      break;
  }
}
