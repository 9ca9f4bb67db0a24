// A window's events, as its system reports them, turned into machine input.
#include "platform/machine/window.h"

MachineWindowState MachineWindow;

void WindowResized(int width, int height) {
  if (width == MachineWindow.Width && height == MachineWindow.Height) return;
  MachineWindow.Width = width;
  MachineWindow.Height = height;
  MachineWindow.Picture = LetterboxRect(width, height);
  MachineWindow.RedrawNeeded = true;
}

void WindowRedrawNeeded() { MachineWindow.RedrawNeeded = true; }

void WindowPointerMoved(int x, int y) {
  MachineWindow.PointerInside = true;
  if (MachineWindow.PointerKnown && x == MachineWindow.PointerX && y == MachineWindow.PointerY)
    return;
  MachineWindow.PointerKnown = true;
  MachineWindow.PointerX = x;
  MachineWindow.PointerY = y;
  int pictureX = 0, pictureY = 0;
  WindowPictureAt(x, y, pictureX, pictureY);
  MachineMovePointer(pictureX, pictureY);
  ++MachineWindow.Input;
}

void WindowPointerLeft() { MachineWindow.PointerInside = false; }

bool WindowButton(uint16_t button, bool down, int x, int y) {
  const uint16_t held = MachineWindow.Buttons;
  if (down && WindowOverPicture(x, y)) MachineWindow.Buttons |= button;
  if (!down) MachineWindow.Buttons &= uint16_t(~button);
  if (MachineWindow.Buttons == held) return false;
  MachineSetButtons(MachineWindow.Buttons);
  ++MachineWindow.Input;
  return true;
}

void WindowPointerTaken() {
  if (MachineWindow.Buttons == 0) return;
  MachineWindow.Buttons = 0;
  MachineSetButtons(0);
  ++MachineWindow.Input;
}

KeyAction WindowKey(const KeyTranslation& key) {
  if (key.Action == KeyAction::Codes) {
    MachineQueueKey(key.Codes, key.Count);
    ++MachineWindow.Input;
  } else if (key.Action == KeyAction::Break) {
    MachinePressBreak();
    ++MachineWindow.Input;
  }
  return key.Action;
}

void WindowTyped(const uint8_t* codes, int count) {
  for (int i = 0; i < count; ++i) MachineQueueKey(&codes[i], 1);
  if (count > 0) ++MachineWindow.Input;
}

void WindowBreak() {
  MachinePressBreak();
  ++MachineWindow.Input;
}
