// The menu's frame loop and its main view.
#include "screens/menu.h"

#include "platform/platform.h"
#include "screens/buttons.h"
#include "screens/game_screen.h"
#include "screens/help_viewer.h"
#include "screens/menu_views.h"
#include "video/pages.h"

namespace {

void MainViewButtons(MenuFrame& frame) {
  if (DrawButton(frame.Pointer, {250, 170, 310, 190}, {14, 250, 170}, {15, 250, 170})) PlayGame();
  if (DrawButton(frame.Pointer, {10, 140, 100, 160}, {16, 10, 140}, {17, 10, 140})) {
    frame.MainView = false;
    FillPage(BackPage, SettingsBackColor);
  }
}

}  // namespace

void MenuLoop() {
  MenuFrame frame{};
  frame.MainView = true;
  for (;;) {
    uint8_t key = 0;
    CopyPage(BackPage, WorkPage);
    if (KeyWaiting()) key = ReadKeyCode();
    ReadPointer(frame.Pointer);

    if (DrawButton(frame.Pointer, {301, 0, 320, 20}, {6, 300, 0}, {7, 300, 0}))
      frame.QuitRequest = true;
    if (DrawButton(frame.Pointer, {281, 0, 300, 20}, {8, 280, 0}, {9, 280, 0})) ShowHelp();
    // The view is chosen once per frame: a click that switches it shows next frame.
    if (frame.MainView)
      MainViewButtons(frame);
    else
      SettingsView(frame);

    DrawPointer(frame.Pointer);
    CopyPage(WorkPage, Screen);
    if (frame.QuitRequest || key == EscKey) return;
  }
}
