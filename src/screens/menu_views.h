// What the menu's two views and the credits picture share: the frame they
// are drawn in.
#pragma once

#include <cstdint>

#include "screens/buttons.h"

// One menu frame's reading and the view it is in.
struct MenuFrame {
  PointerReading Pointer;
  bool MainView;
  bool QuitRequest;
};

using MenuButton = ScreenButton<MenuFrame>;

// The settings view's background: BackPage filled with this colour.
inline constexpr uint8_t SettingsBackColor = 163;

void SettingsView(MenuFrame& frame);
// The credits picture, shown until a button or a key; the frame's pointer
// and button are left as its wait leaves them.
void ShowCredits(MenuFrame& frame);
