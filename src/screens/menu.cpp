// The menu's frame loop and its main view.
#include "screens/menu.h"

#include "platform/platform.h"
#include "screens/buttons.h"
#include "screens/game_screen.h"
#include "screens/help_viewer.h"
#include "screens/menu_views.h"
#include "screens/tell_player.h"
#include "video/pages.h"
#include "video/sprite_table.h"

namespace {

void TellView(const MenuFrame& frame) {
  TellPlayer(frame.MainView ? PlayerStatus::Menu : PlayerStatus::Settings);
}

void RequestQuit(MenuFrame& frame) { frame.QuitRequest = true; }
void EnterHelp(MenuFrame& frame) {
  ShowHelp();
  TellView(frame);
}
void EnterGame(MenuFrame& frame) {
  PlayGame();
  TellView(frame);
}
void EnterSettings(MenuFrame& frame) {
  frame.MainView = false;
  FillPage(BackPage, SettingsBackColor);
  TellView(frame);
}

// The buttons, one a line: the hit box (left, top, right, bottom, edges
// included), the normal and the lit sprite at the place each is drawn, and
// what a click does. Each table is drawn in its order.
constexpr struct {
  MenuButton Quit, Help;
} BothViews = {
    .Quit = {{301, 0, 320, 20}, {QuitIcon, 300, 0}, {QuitIconLit, 300, 0}, RequestQuit},
    .Help = {{281, 0, 300, 20}, {HelpIcon, 280, 0}, {HelpIconLit, 280, 0}, EnterHelp},
};

constexpr struct {
  MenuButton Play, Settings;
} MainView = {
    .Play = {{250, 170, 310, 190}, {PlayButton, 250, 170}, {PlayButtonLit, 250, 170}, EnterGame},
    .Settings = {{10, 140, 100, 160}, {SettingsButton, 10, 140}, {SettingsButtonLit, 10, 140}, EnterSettings},
};

}  // namespace

void MenuLoop() {
  MenuFrame frame{};
  frame.MainView = true;
  TellView(frame);
  for (;;) {
    uint8_t key = 0;
    CopyPage(BackPage, WorkPage);
    if (KeyWaiting()) key = ReadKeyCode();
    ReadPointer(frame.Pointer);

    RunButton(frame, BothViews.Quit);
    RunButton(frame, BothViews.Help);
    // The view is chosen once per frame: a click that switches it shows next frame.
    if (frame.MainView) {
      RunButton(frame, MainView.Play);
      RunButton(frame, MainView.Settings);
    } else {
      SettingsView(frame);
    }

    DrawPointer(frame.Pointer);
    CopyPage(WorkPage, Screen);
    if (frame.QuitRequest || key == EscKey) return;
  }
}
