// The game in its window.
#define SDL_MAIN_HANDLED
#include "platform/sdl/sdl_window.h"
#include "screens/program.h"

int main() {
  OpenGameWindow();
  RunDrophaven();
}
