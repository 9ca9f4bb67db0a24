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

namespace {

// A key for the program, as the machine takes it.
KeyAction QueueForProgram(const KeyTranslation& key) {
  if (key.Action == KeyAction::Codes) {
    MachineQueueKey(key.Codes, key.Count);
    ++MachineWindow.Input;
  } else if (key.Action == KeyAction::Break) {
    MachinePressBreak();
    ++MachineWindow.Input;
  }
  return key.Action;
}

// A notch or a swipe: the player's, as a key is.
void QueueKey(PcKey key) { WindowKey(TranslateKey(key, false, false)); }

// The second press of a double click belongs to its first click. Both on a
// graphics screen, they are two clicks for the program; otherwise the first
// opened the text screen or left it, and the second is nothing on either.
bool SecondPressOfAClick(bool doubleClick) {
  const MachineWindowState& w = MachineWindow;
  return doubleClick && w.PressWithoutKey && !(w.PressOnGraphics && Machine.GraphicsMode);
}

// The text screen's share of a button event; false when it is the program's.
bool TextScreenButton(uint16_t button, bool down, bool doubleClick, int x, int y) {
  MachineWindowState& w = MachineWindow;
  if (!down) {
    if ((w.TextPresses & button) == 0) return false;
    w.TextPresses &= uint16_t(~button);
    // Back on the graphics screen already (a key left the help): no more.
    // The click's own Esc is no key between a double click's presses.
    if (!Machine.GraphicsMode) QueueForProgram(TranslateKey(PcKey::Escape, false, false));
    return true;
  }
  if (Machine.GraphicsMode || (w.Buttons & button) != 0) return false;
  if (WindowOverPicture(x, y) && !SecondPressOfAClick(doubleClick)) w.TextPresses |= button;
  return true;
}

}  // namespace

bool WindowButton(uint16_t button, bool down, bool doubleClick, int x, int y) {
  MachineWindowState& w = MachineWindow;
  const uint16_t held = WindowHeldButtons(), program = w.Buttons;
  if (!TextScreenButton(button, down, doubleClick, x, y)) {
    if (down && WindowOverPicture(x, y) && !SecondPressOfAClick(doubleClick)) w.Buttons |= button;
    if (!down) w.Buttons &= uint16_t(~button);
    if (w.Buttons != program) {
      MachineSetButtons(w.Buttons);
      ++w.Input;
    }
  }
  if (down) {
    w.PressWithoutKey = true;
    w.PressOnGraphics = Machine.GraphicsMode;
  }
  return WindowHeldButtons() != held;
}

uint16_t WindowHeldButtons() { return MachineWindow.Buttons | MachineWindow.TextPresses; }

void WindowWheel(int notches) {
  if (Machine.GraphicsMode) return;
  for (; notches > 0; --notches) QueueKey(PcKey::Up);
  for (; notches < 0; ++notches) QueueKey(PcKey::Down);
}

void WindowTouch(bool down, int x, int y) {
  MachineWindowState& w = MachineWindow;
  if (down && !Machine.GraphicsMode) {
    w.TouchOnText = WindowOverPicture(x, y);
    w.TouchStartY = y;
    return;
  }
  if (!down && w.TouchOnText) {
    w.TouchOnText = false;
    if (Machine.GraphicsMode) return;
    const int swipe = y - w.TouchStartY, least = w.Picture.Height / 8;
    QueueKey(swipe <= -least ? PcKey::PageDown : swipe >= least ? PcKey::PageUp : PcKey::Escape);
    return;
  }
  // A finger arrives where it touches; a mouse is there already.
  if (down) WindowPointerMoved(x, y);
  WindowButton(LeftButton, down, false, x, y);
}

void WindowPointerTaken() {
  MachineWindow.TextPresses = 0;
  if (MachineWindow.Buttons == 0) return;
  MachineWindow.Buttons = 0;
  MachineSetButtons(0);
  ++MachineWindow.Input;
}

// A key (or a notch of the wheel, or a swipe, as keys) comes between a
// double click's presses: the second is a click of its own.
KeyAction WindowKey(const KeyTranslation& key) {
  MachineWindow.PressWithoutKey = false;
  return QueueForProgram(key);
}

void WindowTyped(const uint8_t* codes, int count) {
  MachineWindow.PressWithoutKey = false;
  for (int i = 0; i < count; ++i) MachineQueueKey(&codes[i], 1);
  if (count > 0) ++MachineWindow.Input;
}

void WindowBreak() {
  MachinePressBreak();
  ++MachineWindow.Input;
}
