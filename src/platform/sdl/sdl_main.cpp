// The game in its window.
#define SDL_MAIN_HANDLED
#include <string>

#include "platform/desktop/desktop_options.h"
#include "platform/desktop/desktop_start.h"
#include "platform/platform.h"
#include "platform/desktop/failure_report.h"
#include "platform/sdl/sdl_desktop.h"
#include "platform/sdl/sdl_window.h"
#include "platform/desktop/session_record.h"
#include "screens/program.h"

int main(int argc, char** argv) {
  std::string problem;
  const int exitCode = StartDesktopProgram(argc, argv, problem);
  if (exitCode >= 0) {
    if (!problem.empty()) ReportProgramProblem(problem.c_str());
    ShowFailureBox(exitCode);
    EndProcess(exitCode);
  }
  // In the game directory now, whose data.dph the recording starts from.
  const std::string& record = ProgramOptions.RecordPath;
  if (!record.empty() && !RecordSessionTo(record.c_str())) {
    KeepProgramProblem(("cannot write the session to " + record).c_str());
    ShowFailureBox(1);
    EndProcess(1);
  }
  OpenGameWindow();
  RunDrophaven();
}
