// The help viewer, the program's one text-mode screen.
#pragma once

#include <cstdint>

// Shows "help.txt" until Esc; returns in graphics mode with the game palette.
void ShowHelp();

// The key that leaves the help viewer, and in the menu the run.
inline constexpr uint8_t EscKey = 27;
