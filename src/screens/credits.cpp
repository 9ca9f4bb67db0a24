// The credits picture, shown from the settings view.
#include "files/picture_file.h"
#include "platform/platform.h"
#include "screens/menu_views.h"
#include "video/mouse.h"
#include "video/pages.h"

void ShowCredits(MenuFrame& frame) {
  ClearPage(Screen);
  SetPalette(CreditsPalette);
  LoadPicture(BackPage, "credits.dph");
  CopyPage(BackPage, Screen);
  frame.Pointer.Button = false;
  // The pointer is held in the corner, out of every button's way, and a
  // waiting key is left for the menu to read.
  for (;;) {
    MouseMoveTo(0, 0);
    MouseRead(frame.Pointer.X, frame.Pointer.Y, frame.Pointer.Button);
    if (frame.Pointer.Button) break;
    if (KeyWaiting()) break;
  }
  ClearPage(Screen);
  frame.Pointer.Button = false;   // the next frame must not see a release
  FillPage(BackPage, SettingsBackColor);
  SetPalette(GamePalette);
}
