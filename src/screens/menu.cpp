// The menu's frame loop and its main view.
#include <cstring>

#include "platform/platform.h"
#include "screens/program.h"
#include "screens/screens_internal.h"
#include "video/mouse.h"
#include "video/pages.h"
#include "video/sprites.h"

namespace {

void MainViewButtons(MenuFrame& frame) {
  if (MenuButton(frame, 250, 170, 310, 190, 14, 250, 170, 15, 250, 170)) PlayGame();
  if (MenuButton(frame, 10, 140, 100, 160, 16, 10, 140, 17, 10, 140)) {
    frame.MainView = false;
    FillBackPage(SettingsBackColor);
  }
}

}  // namespace

bool MenuButton(const MenuFrame& frame, uint16_t left, uint16_t top, uint16_t right,
                uint16_t bottom, int16_t normalSprite, int16_t normalX, int16_t normalY,
                int16_t highSprite, int16_t highX, int16_t highY) {
  if (InRect(static_cast<uint16_t>(frame.X), static_cast<uint16_t>(frame.Y), left, top, right,
             bottom)) {
    DrawSprite(WorkPage, highSprite, highX, highY);
    return frame.Click;
  }
  DrawSprite(WorkPage, normalSprite, normalX, normalY);
  return false;
}

void FillBackPage(uint8_t color) { std::memset(BackPage, color, PageSize); }

void MenuLoop() {
  MenuFrame frame{};
  frame.MainView = true;
  for (;;) {
    uint8_t key = 0;
    CopyPage(BackPage, WorkPage);
    if (KeyWaiting()) key = ReadKeyCode();
    frame.PreviousButton = frame.Button;
    MouseRead(frame.X, frame.Y, frame.Button);
    frame.Click = frame.PreviousButton && !frame.Button;

    if (MenuButton(frame, 301, 0, 320, 20, 6, 300, 0, 7, 300, 0)) frame.QuitRequest = true;
    if (MenuButton(frame, 281, 0, 300, 20, 8, 280, 0, 9, 280, 0)) ShowHelp();
    // The view is chosen once per frame: a click that switches it shows next frame.
    if (frame.MainView)
      MainViewButtons(frame);
    else
      SettingsView(frame);

    DrawSprite(WorkPage, PointerSprite, frame.X - 1, frame.Y - 2);
    CopyPage(WorkPage, Screen);
    if (frame.QuitRequest || key == EscKey) return;
  }
}
