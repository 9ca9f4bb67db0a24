// The game in its window.
#define SDL_MAIN_HANDLED
#include "platform/desktop/desktop_start.h"
#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/sdl_window.h"
#include "screens/program.h"

int main(int argc, char** argv) {
  // If RunDesktopProgram returns, the process ends with exit code 0, as main has no return
  // statement.
  RunDesktopProgram(argc, argv,
                    {OpenGameWindow, ReportProgramProblem, ShowFailureBox, RunDrophaven});
}
