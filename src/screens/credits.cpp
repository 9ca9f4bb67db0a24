// The credits picture, shown from the settings view.
#include "files/picture_file.h"
#include "platform/platform.h"
#include "screens/screens_internal.h"
#include "video/mouse.h"
#include "video/pages.h"

void ShowCredits(MenuFrame& frame) {
  ClearPage(Screen);
  SetPalette(CreditsPalette);
  LoadPicture(BackPage, "credits.dph");
  CopyPage(BackPage, Screen);
  frame.Button = false;
  // The pointer is held in the corner, out of every button's way, and a
  // waiting key is left for the menu to read.
  for (;;) {
    MouseMoveTo(0, 0);
    MouseRead(frame.X, frame.Y, frame.Button);
    if (frame.Button) break;
    if (KeyWaiting()) break;
  }
  ClearPage(Screen);
  frame.Button = false;   // the next frame must not see a release
  FillBackPage(SettingsBackColor);
  SetPalette(GamePalette);
}
